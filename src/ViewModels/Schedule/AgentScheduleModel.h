#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Schedule/CalendarBusyBlock.h"
#include "Models/Schedule/ScheduledTask.h"
#include "Services/Schedule/AgentScheduleService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <optional>

// What one employee will do in the next seven days, as its Calendar panel shows it: the tasks
// of the seven local days from today and the busy blocks of the next 604800 seconds, both
// asked for at once each time the panel comes on screen. Failures only leave a list short or
// empty (a signed-out owner sees the empty week): the panel shows no error and no sign-in
// text. A newer load, or the panel leaving, drops what an older one brings. Kept with the
// chat's screen between showings: once a load has ended, a later one keeps the week on show
// while it runs (no spinner), and a list it could not read stays as it was.
class AgentScheduleModel : public QObject {
    Q_OBJECT
public:
    static constexpr int dayCount = 7;
    static inline const QString undatedKey = QStringLiteral("undated");
    static inline const QString undatedTitle = QStringLiteral("No next run");
    static inline const QString untitledBusy = QStringLiteral("Busy");

    // One section of the list: a local day with what starts on it, or the tasks without a
    // readable next run.
    struct Day {
        QString key;   // the day's key, or "undated"
        QString title; // "Today", "Tomorrow", "Friday, 7 Mar", "No next run" (before upper-casing)
        QList<ScheduledTask> tasks;
        QList<CalendarBusyBlock> busy;
        bool operator==(const Day&) const = default;
    };

    enum class Showing { Loading, EmptyWeek, Days };

    struct Services {
        AgentScheduleService schedule;
    };

    AgentScheduleModel(QString agentID, QString agentName, Services services, QObject* parent = nullptr);
    ~AgentScheduleModel() override;

    const QString& agentID() const { return m_agentID; }
    const QString& agentName() const { return m_agentName; }
    const QList<ScheduledTask>& tasks() const { return week().tasks; }
    const QList<CalendarBusyBlock>& busy() const { return week().busy; }
    // Until a load has ended, and while one runs.
    bool isLoading() const { return m_week.loading() || !m_week.loaded(); }

    // Chosen by the lists loaded, not by the sections: entries that all fall outside the week
    // show an empty list, not the empty-week text.
    Showing showing() const;
    // "Nothing scheduled for the next seven days. <name> picks work up from goals and from you."
    QString emptyText() const;
    // The sections as of now, in local time.
    QList<Day> days() const;

    // The sections of these lists for the seven days from `today`, each entry under the day
    // its own instant falls on in local time (or in `zone`): tasks by their next run, busy
    // blocks by their start only. A day with nothing gets no section; the tasks without a
    // readable next run come last, under "No next run". Entries before today or after the
    // seventh day are left out. Order within a day: the lists' own, tasks before busy blocks.
    static QList<Day> sections(const QList<ScheduledTask>& tasks, const QList<CalendarBusyBlock>& busy,
                               const QDate& today, const std::optional<QTimeZone>& zone = std::nullopt);
    // A goal's task: its trimmed text reads "Goal:" (any case), after at most one marker.
    static bool isGoalTask(const ScheduledTask& task);
    // The status shown under a task: none for "scheduled" or an empty one.
    static bool showsStatus(const ScheduledTask& task);
    // The time of day of a service instant, in the user's locale's short form and local time
    // (hours and minutes in the C locale); empty when the text is not an instant.
    static QString timeText(const std::optional<QString>& instant);

    // Asks for the week and the busy blocks; `loading` clears once both are in.
    QCoro::Task<void> load();
    // The panel leaves: the running load ends and changes nothing.
    void leave();

Q_SIGNALS:
    void changed();

private:
    // What the panel shows: each list as the last load that could read it left it.
    struct Week {
        QList<ScheduledTask> tasks;
        QList<CalendarBusyBlock> busy;
    };
    const Week& week() const;
    // Both lists at once, each laid over what is shown; a list that fails stays as it was, so
    // only a cancelled read fails.
    QCoro::Task<Week> read(CancellationToken cancel);

    QString m_agentID;
    QString m_agentName;
    AgentScheduleService m_service;
    // A load has ended once the section is loaded. Until then the panel shows its spinner
    // whatever happens, so a first load's start tells nobody.
    RemoteSection<Week> m_week{QStringLiteral("employee schedule"), [this] {
                                   if (m_week.loaded())
                                       Q_EMIT changed();
                               }};
    // Last: ends first.
    Lifetime m_lifetime;
};
