#pragma once

#include "Views/Widgets/Theme.h"

#include <QVBoxLayout>
#include <QWidget>

// A framed surface of the Strategy tab: a column of its content, filled with one Theme token
// and outlined by a 1-point line in another on a rounded rectangle.
class StrategySurface : public QWidget {
    Q_OBJECT
public:
    struct Look {
        ThemeColor fill;
        ThemeColor border;
        qreal radius;
        int spacing;
        int padding;
    };
    // The tab's four surfaces.
    static Look activeCard() { return {Theme::elev, Theme::border, 14, 11, 14}; }
    static Look emptyCard() { return {Theme::surface, Theme::borderSoft, 11, 6, 14}; }
    static Look decisionsPanel() { return {Theme::surface, Theme::borderSoft, 11, 8, 11}; }
    static Look versionRow() { return {Theme::surface, Theme::borderSoft, 8, 2, 9}; }
    static Look proposalCard() { return {Theme::actionSurface, Theme::actionBorder, 14, 10, 14}; }

    explicit StrategySurface(const Look& look, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QVBoxLayout* m_column;
};
