/*
 * Fills the calendar panel from a shared model and keeps its widgets in step with it. Showing the
 * panel starts a load and hiding it tells the model to leave; the model's changed signal runs
 * sync, which picks one of three stacked pages. For the page of days, the model's list is first
 * compared with the one last drawn, and only sections that differ are swapped. Helper functions
 * turn one task or busy block into a finished row, and makeSection stacks those rows under a
 * heading.
 */
#include "Views/Schedule/AgentSchedulePanel.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ThinScrollBar.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A task's kind: a small capsule on `surfaceHi`.
class KindBadge : public QWidget {
public:
    KindBadge(const QString& text, const ThemeColor& token, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("scheduleKind"));
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(5, 1, 5, 1);
        auto* label = new TokenLabel(text);
        label->setFont(AppFonts::mono(8.5, QFont::Bold));
        label->setColor(token);
        line->addWidget(label);
        // Fixed both ways, so the title beside it takes the spare width and the capsule stays as
        // wide as its text and margins.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        const QRectF r(rect());
        // Half the height as the radius makes both ends semicircles: a badge 16 high gets a radius
        // of 8.
        capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(capsule, Theme::surfaceHi.on(this));
    }
};

// A row drawn as a rounded card in the given colours.
class CardRow : public QWidget {
public:
    CardRow(qreal radius, const ThemeColor& fill, const ThemeColor& border, QWidget* parent = nullptr)
        : QWidget(parent), m_radius(radius), m_fill(fill), m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, m_radius, m_fill, m_border); }

private:
    qreal m_radius;
    ThemeColor m_fill;
    ThemeColor m_border;
};

// The label comes back without a parent; the layout it is added to gives it one.
TokenLabel* monoLine(const QString& text, qreal points, const ThemeColor& token, const QString& name)
{
    auto* label = new TokenLabel(text);
    label->setObjectName(name);
    label->setFont(AppFonts::mono(points));
    label->setColor(token);
    return label;
}

// Builds one or two lines: badge, title and time, then recurrence, status and error. The second
// line is left out when none of its three parts applies.
QWidget* taskRow(const ScheduledTask& task)
{
    auto* row = new CardRow(11, Theme::surface, Theme::borderSoft);
    row->setObjectName(QStringLiteral("scheduleTask"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(4);

    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    const bool goal = AgentScheduleModel::isGoalTask(task);
    first->addWidget(new KindBadge(goal ? QStringLiteral("GOAL") : QStringLiteral("TASK"),
                                   goal ? Theme::green : Theme::textSecondary),
                     0, Qt::AlignVCenter);
    auto* title = new ClampedLabel(task.displayTitle(), AppFonts::inter(12.5, QFont::Medium), Theme::textPrimary, 2);
    title->setObjectName(QStringLiteral("scheduleTaskTitle"));
    first->addWidget(title, 1, Qt::AlignVCenter);
    first->addSpacing(6);
    // Without a time no label is added, since even an empty one would take up the layout's
    // spacing.
    const QString time = AgentScheduleModel::timeText(task.nextRunAt);
    if (!time.isEmpty())
        first->addWidget(monoLine(time, 9.5, Theme::textFaint, QStringLiteral("scheduleTime")), 0, Qt::AlignVCenter);
    column->addLayout(first);

    QList<QWidget*> details;
    if (task.isRecurring())
        details << monoLine(task.recurrenceLabel(), 9, Theme::textSecondary, QStringLiteral("scheduleRecurrence"));
    // The status is dereferenced with no test of its own, so showsStatus may hold only for a task
    // that has one.
    if (AgentScheduleModel::showsStatus(task))
        details << monoLine(*task.status, 9,
                            *task.status == QLatin1String("cancelled") ? Theme::textFaint : Theme::warning,
                            QStringLiteral("scheduleStatus"));
    // Kept apart from the other details because it alone stretches; null means there is no error
    // to show.
    TokenLabel* error = nullptr;
    if (task.lastError && !task.lastError->isEmpty())
        error = monoLine(*task.lastError, 9, Theme::danger, QStringLiteral("scheduleError"));
    if (!details.isEmpty() || error) {
        auto* second = new QHBoxLayout;
        second->setSpacing(6);
        for (QWidget* detail : details)
            second->addWidget(detail, 0, Qt::AlignVCenter);
        // One item must take the spare width. Without an error the stretch does, which keeps the
        // details at the left at their own size.
        if (error)
            second->addWidget(error, 1, Qt::AlignVCenter); // the rest of the line, cut at its end
        else
            second->addStretch(1);
        column->addLayout(second);
    }
    return row;
}

QWidget* busyRow(const CalendarBusyBlock& block)
{
    auto* row = new CardRow(8, Theme::actionSurface, Theme::actionBorder);
    row->setObjectName(QStringLiteral("scheduleBusy"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(9, 9, 9, 9);
    line->setSpacing(6);
    auto* symbol = new SymbolView(QStringLiteral("clock.badge.exclamationmark"), 10);
    symbol->setColor(Theme::warning);
    line->addWidget(symbol, 0, Qt::AlignVCenter);
    // The fallback title stands in only for an absent title, not for an empty one.
    auto* title = new TokenLabel(block.title.value_or(AgentScheduleModel::untitledBusy));
    title->setObjectName(QStringLiteral("scheduleBusyTitle"));
    title->setFont(AppFonts::inter(12));
    title->setColor(Theme::textPrimary);
    line->addWidget(title, 1, Qt::AlignVCenter);
    line->addSpacing(6);
    const QString time = AgentScheduleModel::timeText(block.startsAt);
    if (!time.isEmpty())
        line->addWidget(monoLine(time, 9.5, Theme::textFaint, QStringLiteral("scheduleTime")), 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// The model must not be null: its empty-week text is read here, and the closing sync asks it which
// page to show.
AgentSchedulePanel::AgentSchedulePanel(std::shared_ptr<AgentScheduleModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("agentSchedulePanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_content = new QStackedWidget(this);
    m_spinnerPage = new QWidget(m_content);
    auto* spinnerRow = new QHBoxLayout(m_spinnerPage);
    spinnerRow->setContentsMargins(24, 24, 24, 24);
    spinnerRow->addStretch(1);
    spinnerRow->addWidget(new ThemedSpinner(Theme::green, 20, m_spinnerPage), 0, Qt::AlignTop);
    spinnerRow->addStretch(1);
    m_content->addWidget(m_spinnerPage);

    m_emptyPage = new QWidget(m_content);
    auto* emptyColumn = new QVBoxLayout(m_emptyPage);
    emptyColumn->setContentsMargins(24, 24, 24, 24);
    m_empty = new ThemedLabel(m_model->emptyText(), AppFonts::inter(12.5), Theme::textSecondary, m_emptyPage);
    m_empty->setObjectName(QStringLiteral("scheduleEmpty"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    m_content->addWidget(m_emptyPage);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, m_scroll));
    auto* days = new QWidget;
    m_column = new QVBoxLayout(days);
    m_column->setContentsMargins(14, 14, 14, 14);
    m_column->setSpacing(12);
    // This stretch stays the last item, because sections are inserted at indexes counted from 0.
    // It keeps a short week at the top instead of spreading it over the height.
    m_column->addStretch(1);
    m_scroll->setWidget(days);
    // Has to follow setWidget, which turns the widget's background filling on.
    days->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->addWidget(m_scroll);
    column->addWidget(m_content, 1);

    connect(m_model.get(), &AgentScheduleModel::changed, this, &AgentSchedulePanel::sync);
    // Runs once every page exists. A model kept from an earlier showing may already have days,
    // which are then drawn without waiting for a signal.
    sync();
}

void AgentSchedulePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events are not filtered out, so restoring a minimised window loads again too,
    // just as minimising it calls leave.
    auto loading = m_model->load();
}

void AgentSchedulePanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->leave();
}

QWidget* AgentSchedulePanel::shownContent() const
{
    return m_content->currentWidget();
}

QList<QWidget*> AgentSchedulePanel::sections() const
{
    return m_sections;
}

void AgentSchedulePanel::sync()
{
    switch (m_model->showing()) {
    case AgentScheduleModel::Showing::Loading:
        m_content->setCurrentWidget(m_spinnerPage);
        break;
    case AgentScheduleModel::Showing::EmptyWeek:
        m_content->setCurrentWidget(m_emptyPage);
        break;
    case AgentScheduleModel::Showing::Days:
        // The sections are updated before the page is switched, so the list does not come up with
        // old days. The other two cases leave the sections alone, and coming back to the same days
        // rebuilds nothing.
        syncSections();
        m_content->setCurrentWidget(m_scroll);
        break;
    }
}

// Matches sections by day key, then compares the whole day. Say A, B and C are shown and the model
// now has B unchanged, C changed, and D: B keeps its widget, C and D get new ones, and the old
// widgets of A and C are deleted.
void AgentSchedulePanel::syncSections()
{
    const QList<AgentScheduleModel::Day> days = m_model->days();
    // Relies on the equality of Day covering everything a section draws; a field left out of it
    // could change without a redraw.
    if (days == m_shownDays)
        return;
    // A section stays while what it shows stays; the others are made again.
    QHash<QString, std::pair<AgentScheduleModel::Day, QWidget*>> old;
    // m_shownDays and m_sections run in parallel: the same index means the same day. Both are
    // replaced together at the end to keep that true.
    for (qsizetype i = 0; i < m_shownDays.size(); ++i)
        old.insert(m_shownDays[i].key, {m_shownDays[i], m_sections[i]});
    QList<QWidget*> sections;
    for (const AgentScheduleModel::Day& day : days) {
        auto kept = old.find(day.key);
        if (kept != old.end() && kept->first == day) {
            sections << kept->second;
            // Taking the entry out marks its widget as still in use; whatever remains in the map
            // is deleted below.
            old.erase(kept);
        } else {
            sections << makeSection(day);
        }
    }
    // removeWidget only takes the section out of the layout, and deleteLater waits for the event
    // loop, so the section is hidden at once to keep it from showing meanwhile.
    for (const auto& [day, gone] : std::as_const(old)) {
        m_column->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    // Works from the front, so after step i the places 0 to i are final. A new section has index
    // -1 and is inserted. With B in place and A, B wanted, A goes in at 0 and pushes B to 1, where
    // it already matches and is not moved.
    for (int i = 0; i < sections.size(); ++i) {
        if (m_column->indexOf(sections[i]) != i) {
            m_column->removeWidget(sections[i]);
            m_column->insertWidget(i, sections[i]);
        }
        // A child added to a parent that is already visible stays hidden until it is shown.
        sections[i]->show();
    }
    m_sections = sections;
    m_shownDays = days;
}

QWidget* AgentSchedulePanel::makeSection(const AgentScheduleModel::Day& day)
{
    // Created with the list's widget as its parent, so it is never a window of its own before it
    // enters the layout.
    auto* section = new QWidget(m_column->parentWidget());
    section->setObjectName(QStringLiteral("scheduleDay"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new TokenLabel(day.title.toUpper());
    heading->setObjectName(QStringLiteral("scheduleDayTitle"));
    heading->setFont(AppFonts::mono(9.5, QFont::Bold));
    heading->setColor(Theme::textFaint);
    column->addWidget(heading);
    for (const ScheduledTask& task : day.tasks)
        column->addWidget(taskRow(task));
    for (const CalendarBusyBlock& block : day.busy)
        column->addWidget(busyRow(block));
    return section;
}
