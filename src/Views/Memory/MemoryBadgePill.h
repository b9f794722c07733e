#pragma once

#include "Views/Widgets/ThemedLabel.h"

// A small capsule label of the memory panel: its text in upper case in 8.5-point mono with
// a little letter spacing. Plain, the accent on the raised surface; shared (a fact of the
// workspace's shared memory), the success colour on its surface.
class MemoryBadgePill : public ThemedLabel {
    Q_OBJECT
public:
    MemoryBadgePill(const QString& text, bool shared, QWidget* parent = nullptr);

    bool isShared() const { return m_shared; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_shared;
};
