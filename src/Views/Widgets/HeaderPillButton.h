#pragma once

#include "Views/Widgets/PillFace.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>

class ActivitySpinner;

// The action pill of the chat header and of panel headers: a symbol and a label on one line
// in a rounded rectangle. At rest it shows its tint on the surface colour, outlined; hovered,
// the primary text colour on the raised surface. The prominent form is filled with the brand
// ink, without an outline, and keeps its look under the pointer. While busy a small spinner
// replaces the symbol; the pill stays enabled. The compact form (the header's narrow row)
// shows the symbol alone. It adds no tooltip of its own.
class HeaderPillButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HeaderPillButton(QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    const QString& symbol() const { return m_icon; }
    void setTint(const ThemeColor& tint);
    void setProminent(bool prominent);
    bool isProminent() const { return m_prominent; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    bool isHovered() const { return m_hover; }

    // What it draws now.
    PillFace face() const;
    // The spinner shown while busy (hidden otherwise).
    ActivitySpinner* spinner() const { return m_spinner; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();
    QRectF symbolRect() const;

    QString m_icon;
    ThemeColor m_tint = Theme::textSecondary;
    bool m_prominent = false;
    bool m_busy = false;
    bool m_compact = false;
    bool m_hover = false;
    ActivitySpinner* m_spinner;
};
