#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Services/Workers/WorkerRunService.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

class ChatViewModel;

// A worker run started from a chat, followed until it ends. The chat expects the run (it
// shows the employee at work until a reply arrives); the follower reads the worker's runs
// on the chat's clock and, once the service lists none of them unfinished, ends the wait
// it began: the run's results went to another chat, or the run failed, and no reply is
// coming. A run the service does not list yet counts as going on for the grace the run
// controller gives a new run. A reply, the chat's own timeout or a newer wait end the
// following.
class BackgroundRunFollower : public QObject {
    Q_OBJECT
public:
    // What the follower reads the worker's runs through (src/App/Shell/WorkersWiring).
    struct Services {
        WorkerRunService runs;
    };

    explicit BackgroundRunFollower(Services services, QObject* parent = nullptr);

    // Makes the chat expect the run the worker has just started, for at most
    // `timeoutSeconds`, and follows that run; the run followed before is dropped.
    void follow(ChatViewModel& chat, const QString& workerId, double timeoutSeconds);
    bool isFollowing() const { return m_runs.isRunning(); }

private:
    QCoro::Task<void> followRun(QPointer<ChatViewModel> chat, QString workerId, LatestWins::Ticket ticket);

    WorkerRunService m_service;
    LatestWins m_runs{QStringLiteral("background run")};
};
