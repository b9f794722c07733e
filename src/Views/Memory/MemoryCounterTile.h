#pragma once

#include "Views/Memory/MemoryCardFrame.h"

class QLabel;

// A counter of a knowledge base: the number in 15-point bold over the kind's name in 9-point
// mono, both centred, in a surface card with corners of 11, 4 points inside at the sides and
// `inset` above and below.
class MemoryCounterTile : public MemoryCardFrame {
    Q_OBJECT
public:
    MemoryCounterTile(const QString& value, const QString& name, int inset, QWidget* parent = nullptr);

    QLabel* valueLabel() const { return m_value; }

private:
    QLabel* m_value = nullptr;
};
