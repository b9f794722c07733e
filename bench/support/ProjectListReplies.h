/*
 * Builds a project's data in memory from plain counts and serves it through a set of read
 * callbacks. The Replies constructor fills the lists, and readsOf wraps one shared Replies in
 * lambdas that copy out what it holds at the moment of each call. A caller that keeps its own
 * pointer can therefore change the lists between reads, and the next read answers with the change.
 * Each generated value follows from its index alone, so equal counts give equal data from run to
 * run.
 */
#pragma once

#include "Models/Goals/ProjectGoal.h"
#include "Models/Memory/ProjectFile.h"
#include "Models/Projects/ProjectDetailResponse.h"
#include "Models/Projects/ProjectEventsResponse.h"
#include "Models/Projects/ProjectTab.h"
#include "Models/Projects/ProjectTask.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "support/AnsweredReads.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>

// A project's lists as the service answers them in the project screen's benchmarks: tasks,
// participants, activity, goals (each with two subgoals) and materials of any length, and the
// reads that answer with them at once.
namespace ProjectListReplies {

inline constexpr int subgoalsEach = 2;

inline ProjectTask taskAt(int i)
{
    ProjectTask t;
    t.id = QStringLiteral("task-%1").arg(i);
    t.text = QStringLiteral("Write the product description for mug %1").arg(i);
    // The test for five comes first, so task 15, divisible by both, is failed and not done. Tasks
    // 0 to 5 come out failed, backlog, backlog, done, backlog, failed.
    t.status = i % 5 == 0 ? QStringLiteral("failed") : i % 3 == 0 ? QStringLiteral("done") : QStringLiteral("backlog");
    t.assigneeKind = i % 2 ? QStringLiteral("agent") : QStringLiteral("none");
    t.assigneeLabel = i % 2 ? QStringLiteral("Ada") : QStringLiteral("Unassigned");
    return t;
}

// `roots` top-level goals, each followed by its subgoals.
inline QList<ProjectGoal> goals(int roots)
{
    QList<ProjectGoal> out;
    // Room for each root and its subgoals: 100 roots make 300 goals.
    out.reserve(roots * (1 + subgoalsEach));
    for (int i = 0; i < roots; ++i) {
        ProjectGoal g;
        // Padded to six digits, so ids sort as text in the order of their numbers up to 999999:
        // goal 7 is goal_000007.
        g.id = QStringLiteral("goal_%1").arg(i, 6, 10, QLatin1Char('0'));
        g.objective = QStringLiteral("Sell %1 stoneware mugs through the webshop before the spring fair").arg(40 + i);
        g.status = i % 7 == 0 ? QStringLiteral("reached") : i % 5 == 0 ? QStringLiteral("paused") : QStringLiteral("active");
        g.target = 40 + i;
        // Stays within 0 to 39 and so below the target, which starts at 40; goal 45 has 5 of 85.
        // This holds for goals marked reached too, since the status is chosen separately.
        g.current = i % 40;
        g.unit = QStringLiteral("mugs");
        ProjectGoal::Owner owner;
        owner.kind = QStringLiteral("agent");
        owner.id = QStringLiteral("agent_%1").arg(i % 9);
        owner.name = QStringLiteral("Ada");
        g.owner = owner;
        out.append(g);
        for (int s = 0; s < subgoalsEach; ++s) {
            // The copy takes over the root's status, figures and owner; only the id, the objective
            // and the parent differ. The first subgoal of goal_000007 is goal_000007_0.
            ProjectGoal child = g;
            child.id = g.id + QStringLiteral("_%1").arg(s);
            child.objective = QStringLiteral("Photograph and describe batch %1 of goal %2").arg(s).arg(i);
            child.parentGoalId = g.id;
            out.append(child);
        }
    }
    return out;
}

inline ProjectFile fileAt(int i)
{
    ProjectFile f;
    f.id = QStringLiteral("file_%1").arg(i);
    f.url = QStringLiteral("https://files.example/shop/photo-%1.jpg").arg(i);
    f.name = QStringLiteral("Glaze photograph %1.jpg").arg(i);
    f.source = QStringLiteral("upload");
    f.mime = QStringLiteral("image/jpeg");
    f.sizeBytes = 200000 + i;
    // The day runs from 01 to 28 and starts over, so the date is valid for any index: file 27 gets
    // 28, file 28 gets 01 again.
    f.createdAt = QStringLiteral("2025-03-%1T09:30:00Z").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    return f;
}

// What the service answers; a refresh reads it as it stands then.
struct Replies {
    ProjectDetailResponse detail;
    QList<ProjectTask> tasks;
    ProjectEventsResponse events;
    QList<ProjectGoal> goalList;
    QList<ProjectFile> files;
    // How many pages of the feed were read: the last read of a load or a refresh.
    int feedReads = 0;

    Replies(int taskCount, int members, int eventCount, int goalRoots = 0, int fileCount = 0)
    {
        // The roster is written as JSON and goes through fromJson with the project, so members are
        // made by the model's own decoding and not field by field as the other lists are.
        QJsonArray roster;
        for (int i = 0; i < members; ++i)
            roster.append(QJsonObject{{"id", QStringLiteral("pm-%1").arg(i)},
                                      {"member_kind", "agent"},
                                      {"note", QStringLiteral("Looks after the glaze orders of week %1").arg(i)},
                                      {"agent", QJsonObject{{"id", QStringLiteral("a-%1").arg(i)},
                                                            {"name", QStringLiteral("Employee %1").arg(i)},
                                                            {"role", "Writer"}}}});
        detail = ProjectDetailResponse::fromJson(QJsonObject{
            {"project", QJsonObject{{"id", "p1"}, {"slug", "shop"}, {"label", "Ceramics webshop"},
                                    {"brief", "Sell hand-thrown stoneware online."}, {"status", "active"}}},
            {"members", roster}});
        for (int i = 0; i < taskCount; ++i)
            tasks.append(taskAt(i));
        for (int i = 0; i < eventCount; ++i) {
            ProjectEvent e;
            // Ids are unique and fall by one from event to event: with three events the offsets
            // are 3, 2 and 1, so the highest id stands first.
            e.id = Q_INT64_C(1874201338600000000) + eventCount - i;
            e.kind = i % 2 ? QStringLiteral("task_done") : QStringLiteral("material_added");
            e.actorLabel = QStringLiteral("Ada");
            e.title = QStringLiteral("Delivered the glaze story number %1 for the autumn catalogue").arg(i);
            e.detail = QStringLiteral("Two photographs and three hundred words wait for your review.");
            e.createdAt = QStringLiteral("2025-03-%1T09:30:00Z").arg(14 - i % 10, 2, 10, QLatin1Char('0'));
            events.events.append(e);
        }
        goalList = goals(goalRoots);
        for (int i = 0; i < fileCount; ++i)
            files.append(fileAt(i));
    }

    // What a stock list over the same rows shows: one text a row.
    QStringList rowTexts(ProjectTab tab) const
    {
        QStringList out;
        if (tab == ProjectTab::Tasks)
            for (const ProjectTask& t : tasks)
                out << t.text;
        // The agent is read without a check, so a member put into the detail by hand needs one
        // before this is called.
        if (tab == ProjectTab::People)
            for (const ProjectMember& m : detail.members)
                out << m.agent->name;
        if (tab == ProjectTab::Overview)
            for (const ProjectEvent& e : events.events)
                out << e.title;
        // Only roots give a text: three roots make nine goals but three rows.
        if (tab == ProjectTab::Goals)
            for (const ProjectGoal& g : goalList)
                if (!g.parentGoalId)
                    out << g.objective;
        if (tab == ProjectTab::Materials)
            for (const ProjectFile& f : files)
                out << f.name;
        // Empty for a tab that none of the branches handles.
        return out;
    }
};

// A list as a reply decodes it: new copies, not the ones held (whose equality would cost
// nothing).
template <class T>
QList<T> decoded(const QList<T>& list)
{
    // Copying a QList shares its storage until one side changes, and comparing two lists that
    // share it ends at once. Building from the iterators allocates a new list, so a comparison has
    // to go through the elements.
    return QList<T>(list.cbegin(), list.cend());
}

// Each lambda that needs the replies holds its own shared pointer, so they live as long as any of
// those callbacks does.
inline ProjectReads readsOf(std::shared_ptr<Replies> replies)
{
    ProjectReads r;
    r.detail = [replies](QString, CancellationToken) {
        // Copying the detail alone would still share the member list with the one held, hence the
        // separate step for it.
        ProjectDetailResponse detail = replies->detail;
        detail.members = decoded(detail.members);
        return answered(detail);
    };
    r.files = [replies](QString, CancellationToken) { return answered(decoded(replies->files)); };
    r.memory = [](QString, CancellationToken) { return answered(ProjectMemoryResponse()); };
    r.tasks = [replies](QString, CancellationToken) { return answered(decoded(replies->tasks)); };
    r.goals = [replies](QString, CancellationToken) {
        ProjectGoalsResponse goals;
        goals.goals = decoded(replies->goalList);
        return answered(goals);
    };
    r.usage = [](QString, CancellationToken) { return answered(ProjectUsage()); };
    // The cursor is ignored: each call returns the whole feed, whichever page was asked for, and
    // counts as one read.
    r.events = [replies](QString, std::optional<qint64>, CancellationToken) {
        ++replies->feedReads;
        ProjectEventsResponse page = replies->events;
        page.events = decoded(page.events);
        return answered(page);
    };
    return r;
}

} // namespace ProjectListReplies
