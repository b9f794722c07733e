#pragma once

#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QFont>
#include <QMargins>
#include <QString>

#include <optional>

// One capsule of the storefront and its sheet: a text on one line (with an optional symbol
// before it) inset by its padding, on a fill and an optional outline, each a theme token at an
// opacity (the brand gradient as the fill of the sheet's primary actions). A tag, a tool or a
// skill only shows; a pill that is clickable (a suggestion, the sheet's actions) says so.
class MarketplacePill : public QAbstractButton {
    Q_OBJECT
public:
    struct Tint {
        ThemeColor token;
        qreal opacity = 1;
    };
    struct Look {
        QFont font;
        Tint text;
        std::optional<Tint> fill;     // none: the brand gradient
        std::optional<Tint> outline;  // none: no outline
        QMargins padding;
        QString symbol = {};          // before the text
        qreal symbolPoints = 10;
        bool clickable = false;
    };

    MarketplacePill(const QString& text, Look look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    // The text colour as drawn now.
    QColor textColor() const;
    // A spinner in the text's colour in place of the text (the size stays).
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int symbolWidth() const;

    Look m_look;
    bool m_busy = false;
    class ActivitySpinner* m_spinner = nullptr;
};
