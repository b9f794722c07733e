/*
 * Builds the header's widgets once and afterwards only refreshes and re-places them. Project
 * changes go through sync, work changes through syncMetrics, and sidebar changes through an
 * animation that moves m_collapsed between 0 and 1. That share feeds blockArea, which place turns
 * into the column's margins before it picks the wide or narrow form and measures the height. The
 * order inside place matters, since each step uses the result of the one before.
 */
#include "Views/Projects/ProjectHeaderView.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectMetricPills.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "Views/Projects/ProjectActionsRow.h"
#include "Views/Projects/ProjectMetricPillView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/Motion.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>

namespace {

constexpr int badgeSide = 34;
constexpr int rowsApart = 13;
constexpr int wideSpacing = 14;
constexpr int narrowSpacing = 12;
constexpr int pillsApart = 8;

// The folder badge before the name.
class FolderBadge : public QWidget {
public:
    FolderBadge()
    {
        setFixedSize(badgeSide, badgeSide);
        auto* center = new QHBoxLayout(this);
        center->setContentsMargins(0, 0, 0, 0);
        auto* folder = new SymbolView(QStringLiteral("folder.fill"), 14);
        folder->setColor(Theme::accent);
        center->addWidget(folder, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 9, 9);
        p.fillPath(shape, Theme::surfaceHi.on(this));
    }
};

// "Archived" in a small capsule.
class ArchivedPill : public QWidget {
public:
    // The fixed size policy keeps the pill at its size hint; otherwise the layout could stretch
    // the painted capsule beyond its text.
    ArchivedPill()
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(7, 2, 7, 2);
        row->addWidget(new ThemedLabel(QStringLiteral("Archived"), AppFonts::inter(10.5, QFont::Medium), Theme::textFaint));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        // A radius of half the height makes both ends half circles at whatever height the font
        // gives: 18 px high means a radius of 9.
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(capsule, Theme::surface.on(this));
    }
};

// Linear blend rounded to a whole pixel: share 0 gives from, 1 gives to, and between(24, 172, 0.5)
// gives 98.
int between(int from, int to, qreal share)
{
    return qRound(from + (to - from) * share);
}

} // namespace

// Child widgets are made without parents and adopted once their layout joins m_column. The signals
// are connected after everything is built, because sync and place use all of these members.
ProjectHeaderView::ProjectHeaderView(ProjectDetailModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    m_column = new QVBoxLayout(this);
    m_column->setSpacing(rowsApart);

    m_identity = new QWidget;
    auto* identity = new QHBoxLayout(m_identity);
    identity->setContentsMargins(0, 0, 0, 0);
    identity->setSpacing(10);
    identity->addWidget(new FolderBadge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(8);
    m_name = new TokenLabel;
    m_name->setFont(AppFonts::inter(19, QFont::DemiBold));
    m_name->setColor(Theme::textPrimary);
    nameRow->addWidget(m_name, 1, Qt::AlignVCenter);
    m_archived = new ArchivedPill;
    nameRow->addWidget(m_archived, 0, Qt::AlignVCenter);
    texts->addLayout(nameRow);
    auto* subtitle = new TokenLabel(subtitleText);
    subtitle->setFont(AppFonts::inter(10.5));
    subtitle->setColor(Theme::textFaint);
    texts->addWidget(subtitle);
    identity->addLayout(texts, 1);

    m_actions = new ProjectActionsRow(model.actions());
    m_titleRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(wideSpacing);
    m_titleRow->addWidget(m_identity, 0, Qt::AlignVCenter);
    // The title row owns this spacer; the pointer is kept so that setWide can collapse it in the
    // narrow form.
    m_gap = new QSpacerItem(actionsGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_titleRow->addItem(m_gap);
    m_titleRow->addWidget(m_actions, 0, Qt::AlignVCenter);
    m_column->addLayout(m_titleRow);

    m_strip = new QWidget;
    // The layout installs itself on m_strip, so no pointer is kept; syncMetrics gets it back
    // through m_strip->layout().
    new FlowLayout(pillsApart, pillsApart, Qt::AlignLeft, m_strip);
    m_column->addWidget(m_strip);

    // Set directly, so the first placement already matches the sidebar and nothing animates on
    // opening.
    m_collapsed = m_model.sidebarCollapsed() ? 1 : 0;
    m_inset.setDuration(insetAnimationMs);
    QEasingCurve easeOut;
    easeOut.setCustomType([](qreal progress) { return Motion::easeOut(progress); });
    m_inset.setEasingCurve(easeOut);
    // Each animation step stores the share and lays the header out again, so the form may switch
    // between wide and narrow midway.
    connect(&m_inset, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_collapsed = value.toReal();
        place();
    });

    connect(&m_model, &ProjectDetailModel::projectChanged, this, &ProjectHeaderView::sync);
    connect(&m_model, &ProjectDetailModel::workChanged, this, &ProjectHeaderView::syncMetrics);
    connect(&m_model, &ProjectDetailModel::sidebarCollapsedChanged, this, &ProjectHeaderView::sidebarChanged);
    sync();
    place();
}

void ProjectHeaderView::sync()
{
    // May be empty; the name is then blank and the pill hidden, while the subtitle stays.
    const std::optional<Project> shown = m_model.headerProject();
    m_name->setText(shown ? shown->label : QString());
    const bool archived = shown && shown->isArchived();
    m_archived->setVisible(archived);
    // Read as one element: the name, its state and the subtitle.
    m_identity->setAccessibleName((shown ? shown->label : QString()) + (archived ? QStringLiteral(", Archived") : QString())
                                  + QStringLiteral(", ") + subtitleText);
    syncMetrics();
    // A new name or a shown pill changes the identity's width hint, which can decide between the
    // wide and narrow forms.
    place();
}

// Reuses the pill views by position: going from 5 pills to 3 deletes the last two and updates the
// rest, going from 3 to 4 updates three and appends one. After it, m_pills matches the model's
// list in length and order.
void ProjectHeaderView::syncMetrics()
{
    using Part = ProjectDetailModel::Part;
    const QList<ProjectMetricPill> pills = ProjectMetricPills::of(
        m_model.dashboardSummary(), m_model.usage(), m_model.hasLoaded(Part::tasks), m_model.hasLoaded(Part::goals));
    QLayout* flow = m_strip->layout();
    // Trimmed from the tail, so the remaining indexes still line up with the new list; deleting a
    // view also takes it out of the layout.
    while (m_pills.size() > pills.size())
        delete m_pills.takeLast();
    for (qsizetype i = 0; i < pills.size(); ++i) {
        if (i < m_pills.size()) {
            m_pills[i]->setPill(pills[i]);
            continue;
        }
        auto* pill = new ProjectMetricPillView(pills[i], m_strip);
        flow->addWidget(pill);
        m_pills.append(pill);
    }
    // Reused pills may have changed width, so the cached flow is dropped and the parent is told
    // that the size hint may differ.
    flow->invalidate();
    updateGeometry();
}

void ProjectHeaderView::sidebarChanged()
{
    const qreal target = m_model.sidebarCollapsed() ? 1 : 0;
    // Stopping leaves m_collapsed where the last step put it. A sidebar toggled back halfway
    // therefore returns from, say, 0.4 instead of jumping to an end first.
    m_inset.stop();
    if (MotionPreference::reduceMotion() || !isVisible()) {
        m_collapsed = target;
        place();
        return;
    }
    m_inset.setStartValue(m_collapsed);
    m_inset.setEndValue(target);
    m_inset.start();
}

// Centres a block of limited width and then takes off the leading and trailing insets. With the
// sidebar shown and a width of 1400, the block is 1120 with 140 outside, so the content starts at
// 164 and is 1072 wide. Folded, the block is 1240 with 80 outside, so it starts at 252 and is 1044
// wide.
QRect ProjectHeaderView::blockArea() const
{
    const int limit = between(maxWidth, collapsedMaxWidth, m_collapsed);
    const int block = std::min(limit, width());
    const int outside = (width() - block) / 2;
    const int start = outside + between(leading, collapsedLeading, m_collapsed);
    return QRect(start, 0, std::max(0, width() - outside - trailing - start), height());
}

bool ProjectHeaderView::isWide() const
{
    // The layout's direction is the only record of the form, so there is no separate flag to keep
    // in step.
    return m_titleRow->direction() == QBoxLayout::LeftToRight;
}

void ProjectHeaderView::setWide(bool wide)
{
    // Leaves early when nothing changes, as place calls this on every resize and animation step.
    // The constructor's direction, gap and alignments must therefore equal the wide form set here.
    if (wide == isWide())
        return;
    m_titleRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_titleRow->setSpacing(wide ? wideSpacing : narrowSpacing);
    if (wide)
        m_gap->changeSize(actionsGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    else
        m_gap->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    const Qt::Alignment align = wide ? Qt::AlignVCenter : Qt::AlignLeft;
    m_titleRow->setAlignment(m_identity, align);
    m_titleRow->setAlignment(m_actions, align);
    // QSpacerItem::changeSize does not tell the layout, so without this the old gap could stay in
    // the cached geometry.
    m_titleRow->invalidate();
    updateGeometry(); // the header is taller in the narrow form
}

void ProjectHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void ProjectHeaderView::place()
{
    const QRect area = blockArea();
    // QRect::right() is left + width - 1, hence the extra 1. In a very narrow folded header the
    // area is empty but still starts at 172, which would make this negative; the margin is then
    // held at 0.
    const int right = width() - area.right() - 1;
    m_column->setContentsMargins(area.left(), top, std::max(0, right), bottom);
    // Side by side when the whole name, the least gap and the actions fit.
    const int wideWidth = m_identity->sizeHint().width() + wideSpacing + actionsGap + wideSpacing
                          + m_actions->sizeHint().width();
    // The form is chosen before the height is measured, since stacking the actions under the name
    // makes the column taller. Hints of 300 and 200 need an area of at least 552.
    setWide(wideWidth <= area.width());
    // The strip wraps and the actions drop under the name by the width: the header asks for
    // the height its content takes at the width it has, so that a narrow header is not cut.
    const int needed = m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width())
                                                     : m_column->totalMinimumSize().height();
    // Setting the minimum height can cause a resize and so another place; that pass finds the same
    // height at the same width and stops here.
    if (needed > 0 && needed != minimumHeight())
        setMinimumHeight(needed);
}
