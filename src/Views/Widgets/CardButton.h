#pragma once

#include "Views/Widgets/Theme.h"

#include <QAbstractButton>

// A small text button of the chat cards, in one of three looks: `prominent` (filled with
// its tint, the label in the inverse text colour), `bordered` (a wash of the tint behind
// the label in the tint, outlined) and `borderless` (the label alone in the tint). A
// disabled button is drawn at `disabledOpacity`. A symbol set on it stands before the label,
// in the label's colour.
class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { prominent, bordered, borderless };

    CardButton(const QString& text, Look look, const ThemeColor& tint, QWidget* parent = nullptr);

    Look look() const { return m_look; }
    const ThemeColor& tint() const { return m_tint; }
    void setDisabledOpacity(qreal opacity);
    void setSymbol(const QString& symbol);
    const QString& symbol() const { return m_symbol; }
    // The opacity the button is drawn at now.
    qreal drawnOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int symbolWidth() const;

    Look m_look;
    ThemeColor m_tint;
    QString m_symbol;
    qreal m_disabledOpacity = 0.5;
};
