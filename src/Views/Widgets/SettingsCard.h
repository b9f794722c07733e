#pragma once

#include <QPainterPath>
#include <QWidget>

class QVBoxLayout;

// The rounded container of settings rows: its entries stacked with no spacing and no padding
// of its own (the rows carry it), on `elev` with a 1-point `border` outline and 14-point
// corners. What a row fills is cut to the card's corners (innerShape). Its soft shadow falls
// outside the card, so the page under it draws it (SettingsScaffold).
class SettingsCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal radius = 14;
    static constexpr qreal shadowOpacity = 0.04;
    static constexpr qreal shadowRadius = 10;
    static constexpr qreal shadowOffsetY = 3;

    // Unparented (a layout or setParent places it); a card holding these entries, in order.
    SettingsCard();
    explicit SettingsCard(const QList<QWidget*>& entries);

    void addEntry(QWidget* entry);
    QVBoxLayout* entries() const { return m_entries; }

    // The card's outline in its own coordinates.
    QPainterPath shape() const;
    // The inside of the outline of the card holding `widget`, in `widget`'s coordinates;
    // empty when no card holds it.
    static QPainterPath innerShapeFor(const QWidget* widget);
    // Paints the shadows that the cards shown on `canvas` cast on it (from its paintEvent,
    // after its background).
    static void paintShadows(QPainter& painter, const QWidget* canvas);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_entries;
};
