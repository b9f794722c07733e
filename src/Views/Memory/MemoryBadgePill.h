#pragma once

#include "Views/Widgets/PillLabel.h"

// A small capsule label of the memory panel: its text in upper case in 8.5-point mono with
// a little letter spacing. Plain, the accent on the raised surface; shared (a fact of the
// workspace's shared memory), the success colour on its surface. Any other pair of text and
// fill colours can be given.
class MemoryBadgePill : public PillLabel {
    Q_OBJECT
public:
    MemoryBadgePill(const QString& text, bool shared, QWidget* parent = nullptr);
    MemoryBadgePill(const QString& text, const ThemeColor& color, const ThemeColor& fill, QWidget* parent = nullptr);

    bool isShared() const { return m_shared; }

private:
    bool m_shared;
};
