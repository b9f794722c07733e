#pragma once

#include "Views/Widgets/PillFace.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>

class NotificationHub;
class ToolPopover;

// The pill of a header that opens a panel in a popover below it: a symbol, the label (left out
// in the compact form, still its accessible name) and a small down chevron. A click opens the
// popover, a second one closes it, and so do a click outside it and the announcements that
// something opens in the side panel ("orvn.openBrowser", "orvn.dismissHeaderPopovers"), which
// close every open pill at once. The panel is made each time the popover opens and goes with
// it. Hovered or open, the pill shows the primary text colour on the raised surface.
class HeaderPillPanel : public QAbstractButton {
    Q_OBJECT
public:
    // Makes the popover's content; it is shown as it is, with no frame of its own.
    using PanelMaker = std::function<QWidget*()>;

    // Listens on `hub` (the shared one when null).
    HeaderPillPanel(const QString& symbol, const QString& label, bool compact, PanelMaker panel,
                    NotificationHub* hub = nullptr, QWidget* parent = nullptr);
    ~HeaderPillPanel() override;

    const QString& symbol() const { return m_symbol; }
    bool isCompact() const { return m_compact; }
    bool isHovered() const { return m_hover; }
    bool isOpen() const { return m_popover != nullptr; }
    // Opens the popover below `anchor` (the pill itself when null), or closes it.
    void setOpen(bool open, QWidget* anchor = nullptr);
    // The popover while it is open.
    ToolPopover* popover() const { return m_popover; }
    // Takes over the open popover of `other`, a pill of a row built anew, so the panel stays as
    // it is; it stays anchored where it was unless that was `other`, or `anchor` is given.
    void takeOver(HeaderPillPanel& other, QWidget* anchor = nullptr);

    // What it draws now.
    PillFace face() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void openChanged(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void adopt(ToolPopover* popover);
    void forget();

    QString m_symbol;
    bool m_compact;
    PanelMaker m_make;
    bool m_hover = false;
    QPointer<ToolPopover> m_popover;
};
