#pragma once

#include <QFrame>
#include <QPointer>

// A popover of the composer's tool row: a popup window holding one panel, placed above
// the control that opened it (centred on it, kept on the screen) so that it opens over
// the composer. It takes its panel's size and is placed again whenever that changes (a
// list that loads, a notice line), so it never grows down over its control or off the
// screen. A click outside closes it; it then deletes itself with its panel.
class ToolPopover : public QFrame {
    Q_OBJECT
public:
    // Takes `panel` as its child.
    ToolPopover(QWidget* panel, QWidget* anchor);

    QWidget* panel() const { return m_panel; }
    // Shows it above its anchor.
    void open();
    // Where open() puts it: centred over the anchor, `gap` above its top edge, moved back
    // inside `screen` when it would leave it.
    static QPoint placement(const QRect& anchorGlobal, const QSize& size, const QRect& screen, int gap = 6);

Q_SIGNALS:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Moves it to its placement for its current size.
    void place();

    QWidget* m_panel;
    QPointer<QWidget> m_anchor;
};
