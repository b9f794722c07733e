#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

// A popover: a popup window holding one panel, opened from a control. Above (the composer's
// tool row), it sits over the control, centred on it, in a plain frame. Below (the headers'
// pills), it hangs under the control with an arrow pointing up at its centre, in a rounded
// frame; the window is shaped to the frame and the arrow, so nothing square shows around them
// without a compositor. Either way it is kept on the screen, takes its panel's size and is
// placed again whenever that changes (a list that loads, a notice line).
//
// A click outside closes it; it then deletes itself with its panel. A press on the control
// that opened it closes it without reaching the control, so that press does not open it again.
// A dialog that a panel opens does not close it: while the dialog is up the popover steps
// aside (hidden, its panel kept as it is) and comes back when the dialog goes.
class ToolPopover : public QFrame {
    Q_OBJECT
public:
    enum class Placement { Above, Below };
    static constexpr int arrowHeight = 8;
    static constexpr int arrowHalfWidth = 9;
    static constexpr int cornerRadius = 10;

    // Takes `panel` as its child. It belongs to `owner` (the anchor when null): the popover goes
    // with it.
    ToolPopover(QWidget* panel, QWidget* anchor, Placement where = Placement::Above, QWidget* owner = nullptr);

    QWidget* panel() const { return m_panel; }
    QWidget* anchor() const { return m_anchor; }
    Placement where() const { return m_where; }
    // Shows it by its anchor. Made a child of a page rather than a window of its own (a
    // picture of the screen), it is placed within that page.
    void open();
    // Anchors it on another control (what opened it was built anew) and places it there.
    void setAnchor(QWidget* anchor);
    // Closes it for good, also while it stands aside for a dialog.
    void dismiss();
    // Stepped aside while a dialog that its panel opened is up.
    bool isAside() const { return m_aside; }
    // Where the arrow's tip is, from the popover's left edge (Below only).
    int arrowX() const { return m_arrowX; }

    // Where open() puts it above: centred over the anchor, `gap` above its top edge, moved back
    // inside `screen` when it would leave it.
    static QPoint placement(const QRect& anchorGlobal, const QSize& size, const QRect& screen, int gap = 6);
    struct Hanging {
        QPoint topLeft;
        int arrowX; // from the left edge
        bool operator==(const Hanging&) const = default;
    };
    // Where open() puts it below: centred under the anchor, its arrow's tip `gap` under the
    // anchor's bottom edge; moved back inside `screen` when it would leave it, the arrow still
    // pointing at the anchor's centre as far as the rounded corners allow.
    static Hanging hanging(const QRect& anchorGlobal, const QSize& size, const QRect& screen, int gap = 2);

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves it to its placement for its current size.
    void place();
    void reshape();
    void stepAside(const QList<QWidget*>& dialogs);
    void comeBack();
    void announceClosed();
    // The outline of the frame, and of the arrow when below.
    QPainterPath outline(qreal inset) const;

    QWidget* m_panel;
    QPointer<QWidget> m_anchor;
    Placement m_where;
    int m_arrowX = 0;
    bool m_dismissing = false;
    bool m_aside = false;
    bool m_announced = false;
    QList<QPointer<QWidget>> m_dialogs;
};
