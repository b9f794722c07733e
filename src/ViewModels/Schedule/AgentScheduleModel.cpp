/*
 * Loads an agent's scheduled tasks and calendar busy blocks together and sorts them into day
 * sections. load() hands read() to the section m_week, which holds the last result; leave()
 * cancels a read on its way. days() builds the sections anew from what is held, with today's date,
 * so they follow the calendar without another read. sections() takes its inputs as arguments and
 * touches no member.
 */
#include "ViewModels/Schedule/AgentScheduleModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"
#include "Models/Text/OutsideName.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Empty both for a missing time and for one that does not parse; sections() treats the two alike.
// Without a zone, LocalDay's default applies.
std::optional<QDate> dayOf(const std::optional<QString>& text, const std::optional<QTimeZone>& zone)
{
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> instant = ISOTimestamp::parse(*text);
    if (!instant)
        return std::nullopt;
    return zone ? LocalDay::of(*instant, *zone) : LocalDay::of(*instant);
}

} // namespace

AgentScheduleModel::AgentScheduleModel(QString agentID, QString agentName, Services services, QObject* parent)
    : QObject(parent)
    , m_agentID(std::move(agentID))
    , m_agentName(std::move(agentName))
    , m_service(std::move(services.schedule))
{
}

AgentScheduleModel::~AgentScheduleModel()
{
    m_lifetime.end();
}

const AgentScheduleModel::Week& AgentScheduleModel::week() const
{
    static const Week none;
    return m_week.value() ? *m_week.value() : none;
}

AgentScheduleModel::Showing AgentScheduleModel::showing() const
{
    // Tested first, so that empty lists before the first read are not taken for an empty week.
    if (!m_week.loaded())
        return Showing::Loading;
    if (tasks().isEmpty() && busy().isEmpty())
        return Showing::EmptyWeek;
    return Showing::Days;
}

QString AgentScheduleModel::emptyText() const
{
    return QStringLiteral("Nothing scheduled for the next seven days. ") + OutsideName::inText(m_agentName)
           + QStringLiteral(" picks work up from goals and from you.");
}

QList<AgentScheduleModel::Day> AgentScheduleModel::days() const
{
    return sections(tasks(), busy(), QDate::currentDate());
}

// Days come out in calendar order, those with no entry left out, and undated tasks last. Within a
// day the entries keep the order of the input. A task whose day lies outside the window is
// dropped, not put among the undated ones.
QList<AgentScheduleModel::Day> AgentScheduleModel::sections(const QList<ScheduledTask>& tasks,
                                                            const QList<CalendarBusyBlock>& busy, const QDate& today,
                                                            const std::optional<QTimeZone>& zone)
{
    QList<Day> out;
    QHash<qint64, qsizetype> offsetOf; // by the day's Julian day
    QList<Day> week;
    for (int i = 0; i < dayCount; ++i) {
        const QDate day = today.addDays(i);
        if (!day.isValid())
            continue;
        // The offset is the list's size, not i, since an invalid day is skipped. With today the
        // 1st, a task on the 3rd finds offset 2.
        offsetOf.insert(day.toJulianDay(), week.size());
        week.append({LocalDay::key(day), LocalDay::heading(day, i), {}, {}});
    }
    Day undated{undatedKey, undatedTitle, {}, {}};
    for (const ScheduledTask& task : tasks) {
        const std::optional<QDate> day = dayOf(task.nextRunAt, zone);
        if (!day)
            undated.tasks.append(task);
        else if (const auto at = offsetOf.constFind(day->toJulianDay()); at != offsetOf.constEnd())
            week[*at].tasks.append(task);
    }
    for (const CalendarBusyBlock& block : busy) {
        const std::optional<QDate> day = dayOf(block.startsAt, zone);
        // Unlike a task, a busy block without a readable start is left out. One that runs past
        // midnight shows just on the day it starts.
        if (!day)
            continue;
        if (const auto at = offsetOf.constFind(day->toJulianDay()); at != offsetOf.constEnd())
            week[*at].busy.append(block);
    }
    for (Day& day : week)
        if (!day.tasks.isEmpty() || !day.busy.isEmpty())
            out.append(std::move(day));
    if (!undated.tasks.isEmpty())
        out.append(std::move(undated));
    return out;
}

bool AgentScheduleModel::isGoalTask(const ScheduledTask& task)
{
    // Matches at the start only, after at most one of the two arrow signs: "⟳ Goal: ship it" and
    // "goal : ship it" match, "My goal: ship it" does not. Static, so the pattern is built once.
    static const QRegularExpression goal(QStringLiteral("^[\u27F3\u21BB]?\\s*Goal\\s*:"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    return goal.match(task.taskText.value_or(QString()).trimmed()).hasMatch();
}

bool AgentScheduleModel::showsStatus(const ScheduledTask& task)
{
    return task.status && !task.status->isEmpty() && *task.status != QLatin1String("scheduled");
}

QString AgentScheduleModel::timeText(const std::optional<QString>& instant)
{
    const std::optional<QDateTime> at = instant ? ISOTimestamp::parse(*instant) : std::nullopt;
    return at ? LocalDay::timeOfDay(*at) : QString();
}

QCoro::Task<AgentScheduleModel::Week> AgentScheduleModel::read(CancellationToken cancel)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Taken once, so that both requests ask from the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    // Both at once: the days one after another, the busy blocks beside them.
    auto days = attempt(m_service.week(m_agentID, now, dayCount, cancel));
    auto blocks = attempt(m_service.busy(m_agentID, now, cancel));
    // QCoro tasks start when they are created, so both requests are under way before this first
    // wait.
    const Outcome<QList<ScheduledTask>> tasks = co_await std::move(days);
    const Outcome<QList<CalendarBusyBlock>> busy = co_await std::move(blocks);
    // Tested before week() is called, since that reads a member which is gone if the model was
    // destroyed during the waits.
    if (!watch)
        throw APIError::cancelled();
    // Starts from the week already held, so a half that fails keeps its earlier content: new tasks
    // with failed busy blocks show beside the old blocks. A failure of either half is not thrown.
    Week shown = week();
    if (tasks)
        shown.tasks = *tasks;
    if (busy)
        shown.busy = *busy;
    co_return shown;
}

QCoro::Task<void> AgentScheduleModel::load()
{
    co_await m_week.load([this](CancellationToken cancel) { return read(std::move(cancel)); });
}

void AgentScheduleModel::leave()
{
    m_week.cancel();
}
