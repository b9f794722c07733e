#include "ViewModels/Workers/BackgroundRunFollower.h"

#include "Core/Foundation/Outcome.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

BackgroundRunFollower::BackgroundRunFollower(Services services, QObject* parent)
    : QObject(parent)
    , m_service(std::move(services.runs))
{
}

void BackgroundRunFollower::follow(ChatViewModel& chat, const QString& workerId, double timeoutSeconds)
{
    chat.expectBackgroundRun(timeoutSeconds);
    auto following = followRun(&chat, workerId, m_runs.begin()); // runs on by itself
}

QCoro::Task<void> BackgroundRunFollower::followRun(QPointer<ChatViewModel> chat, QString workerId,
                                                   LatestWins::Ticket ticket)
{
    if (!chat || !chat->backgroundRun())
        co_return;
    const BackgroundRunWatch watch = *chat->backgroundRun();
    const auto started = chat->now();
    const auto grace = std::chrono::seconds(WorkerRunViewModel::graceSeconds);
    // Still this run's wait: nothing ended it and no newer run replaced it.
    const auto waiting = [&] { return ticket.isCurrent() && chat && chat->backgroundRun() == watch; };
    while (waiting()) {
        const Outcome<void> slept = co_await attempt(chat->sleepFor(WorkerRunViewModel::defaultPollInterval,
                                                                    ticket.token()));
        if (!waiting() || slept.cancelled())
            break;
        const Outcome<std::optional<QString>> active =
            co_await attempt(m_service.activeRun(workerId, ticket.token()));
        if (!waiting())
            break;
        if (active && !*active && chat->now() - started >= grace) {
            chat->clearBackgroundRun();
            break;
        }
        // A failed or unreadable list says nothing; the next one is read after a pause.
    }
    if (ticket.isCurrent())
        m_runs.cancel(); // this run's following is over (the follower is still there)
}
