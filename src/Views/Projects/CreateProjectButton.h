#pragma once

#include <QAbstractButton>
#include <QString>

// A button of the new-project wizard, its whole look drawn by itself:
//  - Primary: the title (13 bold) then the symbol (11.5 bold), both white, on the brand
//    gradient in a capsule;
//  - Secondary: the symbol (10.5 semibold) then the title (12.5 semibold) in the secondary
//    text colour, on the surface in a capsule outlined with the border;
//  - Text: the title alone (12.5 semibold, secondary text colour).
// A disabled button is drawn at half opacity.
class CreateProjectButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Primary, Secondary, Text };

    CreateProjectButton(Look look, const QString& title, const QString& symbol = {}, QWidget* parent = nullptr);

    Look look() const { return m_look; }
    const QString& symbol() const { return m_symbol; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont symbolFont() const;
    qreal symbolPoints() const;
    int gap() const;

    Look m_look;
    QString m_symbol;
};
