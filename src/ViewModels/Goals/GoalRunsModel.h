#pragma once

#include "Models/Goals/GoalRun.h"
#include "Services/Goals/GoalRunsService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>


// The latest cycles of one project goal, as its "What happened" section shows them. The
// section starts closed; the first opening loads at most six cycles. A load that failed, or
// whose reply could not be read, leaves the section unloaded with its reason, so Retry or
// the next opening asks again, the newest load winning; once a list arrived the section never
// asks again, and a later failure does not replace it. Main thread only.
class GoalRunsModel : public QObject {
    Q_OBJECT
public:
    enum class Display { Closed, Loading, Empty, Runs, LoadFailed, Unreadable };

    static constexpr int runLimit = 6;
    static inline const QString emptyText = QStringLiteral("No cycles yet.");
    static inline const QString loadFailedText = QStringLiteral("Could not load the goal's cycles.");
    static inline const QString unreadableText = QStringLiteral("Could not read the goal's cycles.");

    // Reads the cycles of the card's goal (at most `runLimit`).
    using Loader = std::function<QCoro::Task<GoalRunsResponse>(CancellationToken cancel)>;

    GoalRunsModel(QString slug, QString goalId, GoalRunsService service, QObject* parent = nullptr);
    // On cycles read elsewhere (previews).
    GoalRunsModel(QString goalId, Loader loader, QObject* parent = nullptr);
    ~GoalRunsModel() override;

    const QString& goalId() const { return m_goalId; }
    bool isOpen() const { return m_open; }
    bool isLoaded() const { return m_runs.loaded(); }
    const QList<GoalRun>& runs() const;
    Display display() const;

    // The header: opens or closes the section; opening an unloaded section loads it.
    void toggle();
    // Loads the cycles unless a list has already arrived.
    QCoro::Task<void> load();
    // After a failure: asks again.
    void retry();

Q_SIGNALS:
    void changed();

private:
    QString m_goalId;
    Loader m_loader;
    bool m_open = false;
    // The reply as read; a reply with a cycle that could not be read is refused as unreadable.
    RemoteSection<GoalRunsResponse> m_runs;
};
