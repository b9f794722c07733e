#pragma once

#include "Views/Widgets/Theme.h"

#include <QAbstractButton>

// A capsule that is either selected or not: the memory panel's tab pills (11.5-point
// semibold, 26 high, clear when not selected) and the knowledge-base filter chips
// (10.5-point semibold, 22 high, outlined when not active). Selected, both are filled with
// the ink colour. An outlined capsule (9-point mono in the faint colour inside a soft
// outline) is a small action of a card, such as "forget", and is never selected. The whole
// capsule takes the click.
class MemoryPillButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { tab, chip, outline };

    MemoryPillButton(const QString& text, Look look, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    bool m_selected = false;
};
