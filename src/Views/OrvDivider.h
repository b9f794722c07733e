#pragma once

#include <QWidget>

// A hairline across a card between rows, in the border colour.
class OrvDivider : public QWidget {
    Q_OBJECT
public:
    explicit OrvDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
