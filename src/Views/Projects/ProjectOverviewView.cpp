/*
 * Places the brief card and the materials card by a layout of its own and paints their shadows.
 * cells() is the one place that decides the arrangement: heightForWidth() measures its rectangles
 * and setGeometry() applies them, so the height asked for and the height used agree. The layout
 * knows the cards by position, the brief first and the materials second. The shadows follow the
 * geometry the cards were given.
 */
#include "Views/Projects/ProjectOverviewView.h"

#include "Views/Projects/ProjectBriefCard.h"
#include "Views/Projects/ProjectMaterialsCard.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/ProjectCardFrame.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

// Wrapped text makes a card's height depend on its width, so the size hint's height serves only
// items without that dependence.
int heightAt(const QLayoutItem& item, int width)
{
    return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
}

} // namespace

// The brief and the materials in a row, top-aligned, when the row fits the width; else in a
// column. Each card is as tall as it is at its width.
class ProjectOverviewView::Layout : public QLayout {
public:
    explicit Layout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    // A QLayout subclass has to delete its own items. takeAt(0) returns null once the list is
    // empty, which ends the loop; the cards themselves belong to the parent widget.
    ~Layout() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, which is how Qt's walks over a layout find the
    // end.
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        int height = 0;
        // QRect::bottom() is top + height - 1, hence the + 1. Stacked cards of 200 and 150 put the
        // second at 216 with its bottom at 365, so the height is 366.
        for (const QRect& cell : cells(QRect(0, 0, width, 0)))
            height = std::max(height, cell.bottom() + 1);
        return height;
    }
    QSize sizeHint() const override
    {
        // The narrowest width that holds a row: 520 + 16 + 300 = 836.
        const int width = minBriefWidth + ProjectOverviewView::spacing + materialsWidth;
        return {width, heightForWidth(width)};
    }
    // With no minimum the view can get narrower than 836, where the cards go into a column.
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        const QList<QRect> placed = cells(rect);
        for (qsizetype i = 0; i < m_items.size() && i < placed.size(); ++i)
            m_items[i]->setGeometry(placed[i]);
    }

private:
    QList<QRect> cells(const QRect& rect) const
    {
        // While the constructor is still adding the cards there is no pair to place, and the
        // height comes out as 0.
        if (m_items.size() < 2)
            return {};
        const QLayoutItem& brief = *m_items[0];
        const QLayoutItem& materials = *m_items[1];
        if (fitsSideBySide(rect.width())) {
            // The materials keep their fixed width and the brief gets the rest: a width of 900
            // leaves it 584, and the materials start 600 from the left.
            const int briefWidth = rect.width() - ProjectOverviewView::spacing - materialsWidth;
            return {QRect(rect.left(), rect.top(), briefWidth, heightAt(brief, briefWidth)),
                    QRect(rect.left() + briefWidth + ProjectOverviewView::spacing, rect.top(), materialsWidth, heightAt(materials, materialsWidth))};
        }
        const int briefHeight = heightAt(brief, rect.width());
        return {QRect(rect.left(), rect.top(), rect.width(), briefHeight),
                QRect(rect.left(), rect.top() + briefHeight + ProjectOverviewView::spacing, rect.width(), heightAt(materials, rect.width()))};
    }

    QList<QLayoutItem*> m_items;
};

ProjectOverviewView::ProjectOverviewView(ProjectBriefModel& brief, ProjectMaterialsModel& materials, QWidget* parent)
    : QWidget(parent)
    , m_brief(new ProjectBriefCard(brief))
    , m_materials(new ProjectMaterialsCard(materials))
    , m_layout(new Layout(this))
{
    // The order matters: cells() takes item 0 for the brief and item 1 for the materials.
    m_layout->addWidget(m_brief);
    m_layout->addWidget(m_materials);
}

// Uses the same test as the layout, so the answer matches the placing once the layout has run for
// this width.
bool ProjectOverviewView::isSideBySide() const
{
    return fitsSideBySide(width());
}

void ProjectOverviewView::paintEvent(QPaintEvent*)
{
    // The cards' shadows, under them.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A widget paints before its children, so the cards cover all but the shadow's rim. Opacity
    // becomes an alpha out of 255: 0.035 gives 8.925, rounded to 9.
    const auto shadow = [&painter](const QWidget* card, qreal opacity, qreal radius, qreal down) {
        DropShadow::paintRoundedRect(painter, QRectF(card->geometry()), ProjectCardFrame::radius,
                                     QColor(0, 0, 0, qRound(255 * opacity)), radius, QPointF(0, down));
    };
    shadow(m_brief, 0.035, 12, 4);
    shadow(m_materials, 0.03, 10, 3);
}
