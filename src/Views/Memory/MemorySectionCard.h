#pragma once

#include "Views/Memory/MemoryCardFrame.h"

class QLabel;

// A titled card of the memory panel: the title in 13-point bold and, at the right end of
// the header, a short pill (a count, or where the card's content comes from); the content
// below, 10 points apart, 12 points inside a soft-bordered surface with corners of 14.
class MemorySectionCard : public MemoryCardFrame {
    Q_OBJECT
public:
    MemorySectionCard(const QString& title, const QString& pill, QWidget* content, QWidget* parent = nullptr);

    void setPill(const QString& text);
    QLabel* titleLabel() const { return m_title; }
    QLabel* pillLabel() const { return m_pill; }
    QWidget* content() const { return m_content; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_pill = nullptr;
    QWidget* m_content = nullptr;
};
