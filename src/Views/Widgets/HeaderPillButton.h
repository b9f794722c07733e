#pragma once

#include "Views/Widgets/Theme.h"

#include <QAbstractButton>

// The pill button of the chat header and of panel headers: a symbol and a label in a
// capsule, tinted; the prominent form is filled with a wash of the tint, the plain one
// only outlined. While `busy` a small progress ring replaces the symbol. The compact
// form (the header's narrow layout) shows the symbol alone, with the label as tooltip.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    QString m_icon;
    ThemeColor m_tint = Theme::textSecondary;
    bool m_prominent = false;
    bool m_busy = false;
    bool m_compact = false;
};
