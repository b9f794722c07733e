#pragma once

#include "Views/Widgets/Theme.h"

#include <QWidget>

// A 1-point hairline in one theme colour, across (horizontal) or down (vertical): between
// rows of a card, or between the panes of a screen.
class OrvDivider : public QWidget {
    Q_OBJECT
public:
    explicit OrvDivider(QWidget* parent = nullptr);
    OrvDivider(const ThemeColor& token, Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_token;
};
