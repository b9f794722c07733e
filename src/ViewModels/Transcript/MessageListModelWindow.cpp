// The render window, older history and tail scrolling of the message list.

#include "ViewModels/Transcript/MessageListModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Transcript/ChatRenderBatchPlanner.h"

#include <QTimer>

#include <cmath>

int MessageListModel::baseWindow() const
{
    return m_chat.backend().kind() == ChatBackend::Kind::Team ? teamBaseWindow : employeeBaseWindow;
}

int MessageListModel::growthStep() const
{
    return ChatRenderBatchPlanner::earlierBatchCount(m_unwindowed, m_renderWindow);
}

// ---- Older history and the window ----------------------------------------------------------

void MessageListModel::triggerEarlier()
{
    const int step = growthStep();
    if (step == 0) {
        loadOlderPreservingScroll();
        return;
    }
    // The list keeps the rows the reader sees where they are while the new ones arrive above.
    setRenderWindow(m_renderWindow + step);
    prefetchOlderIfNeeded(0);
}

bool MessageListModel::prefetchOlderIfNeeded(double distanceToTop)
{
    const ChatHistorySync& history = m_chat.history();
    if (!history.historyLoaded() || m_olderLoadActive || !history.hasMoreHistory() || history.isLoadingOlder())
        return false;
    if (!(distanceToTop <= prefetchReach)) // not a number fails too
        return false;
    if (unwindowedCount() - m_renderWindow > prefetchHiddenLimit)
        return false;
    auto loading = runOlderLoad(false);
    return true;
}

void MessageListModel::autoLoadEarlier()
{
    if (!m_chat.history().historyLoaded() || m_chat.history().isLoadingOlder())
        return;
    const ChatViewModel::Clock::time_point now = m_chat.now();
    if (now - m_openedAt <= autoRevealQuiet)
        return;
    if (m_lastAutoEarlierAt && now - *m_lastAutoEarlierAt <= autoRevealSpacing)
        return;
    m_lastAutoEarlierAt = now;
    triggerEarlier();
}

void MessageListModel::loadOlderPreservingScroll()
{
    const ChatHistorySync& history = m_chat.history();
    if (!history.hasMoreHistory() || history.isLoadingOlder() || m_olderLoadActive || rows().isEmpty())
        return;
    auto loading = runOlderLoad(true);
}

void MessageListModel::endOlderLoad()
{
    if (!m_olderLoadActive)
        return;
    m_olderLoadActive = false;
    Q_EMIT loadingOlderHereChanged();
}

QCoro::Task<void> MessageListModel::runOlderLoad(bool reveal)
{
    const LatestWins::Ticket ticket = m_olderLoad.begin();
    m_olderLoadActive = true;
    Q_EMIT loadingOlderHereChanged();

    auto loading = m_chat.history().loadOlder();
    const bool applied = co_await loading;
    if (!ticket.isCurrent())
        co_return; // left meanwhile: the slot is no longer this load's
    if (!reveal || !applied) {
        endOlderLoad();
        co_return;
    }
    setRenderWindow(m_renderWindow + growthStep());
    // The enlarged list settles before the slot frees (nothing trims it meanwhile).
    co_await attempt(m_chat.sleepFor(olderLayoutWait, ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    endOlderLoad();
}

void MessageListModel::trimHistoryWindow()
{
    if (m_isNearBottom && !m_olderLoadActive && m_renderWindow > baseWindow())
        setRenderWindow(baseWindow());
}

void MessageListModel::earlierButtonMoved(double top)
{
    prefetchOlderIfNeeded(top);
    if (top > autoRevealBandTop && top < autoRevealBandBottom)
        autoLoadEarlier();
}

// ---- Position ----------------------------------------------------------------------------

void MessageListModel::applyMeasurement(const ScrollMetrics& metrics, double viewportHeight)
{
    m_viewportHeight = viewportHeight;
    const double bottom = metrics.content - metrics.offset; // the content's end below the viewport's top
    m_scrollBar.setBottomGap(bottom - viewportHeight);
    const bool near = bottom <= viewportHeight + nearBottomSlack;
    if (near != m_isNearBottom) {
        m_isNearBottom = near;
        Q_EMIT isNearBottomChanged();
    }
    m_scrollBar.apply(metrics, viewportHeight);
}

// ---- Tail scrolling ------------------------------------------------------------------------

void MessageListModel::checkTail()
{
    const ChatTailRevision revision = ChatTailRevision::of(m_chat.messages(), m_chat.isThinking());
    if (revision == m_tailRevision)
        return;
    m_tailRevision = revision;
    requestTailScroll(ChatTailScrollReason::automatic, m_viewportHeight);
}

void MessageListModel::requestTailScroll(ChatTailScrollReason reason, double viewportHeight)
{
    if (!m_tail.merge(reason, m_isNearBottom, viewportHeight))
        return;
    if (m_tail.running)
        return; // the running drain picks it up
    m_tail.running = true;
    scheduleTailDrain();
}

// One pass of the drain: after one turn of the event loop (every request of that turn is
// merged by then) the pending request is carried out, then the next pass looks again.
void MessageListModel::scheduleTailDrain()
{
    const quint64 generation = m_tail.generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_tail.generation)
            return;
        const std::optional<ChatTailScrollRequest> request = m_tail.take();
        if (!request) {
            m_tail.running = false;
            return;
        }
        performTailScroll(*request);
    });
}

void MessageListModel::performTailScroll(const ChatTailScrollRequest& request)
{
    const quint64 generation = m_tail.generation;
    const bool explicitly = request.reason == ChatTailScrollReason::explicit_;
    if (!explicitly && !request.automaticAllowed) {
        scheduleTailDrain();
        return;
    }
    if (explicitly && !m_olderLoadActive && m_renderWindow > baseWindow()) {
        // A short way down: the window shrinks first, then the end is sought again once the
        // shortened list is in place.
        setRenderWindow(baseWindow());
        Q_EMIT scrollToBottomRequested(false);
        QTimer::singleShot(0, this, [this, generation] {
            if (generation != m_tail.generation)
                return;
            Q_EMIT scrollToBottomRequested(false);
            Q_EMIT scrollToBottomRequested(false);
            scheduleTailDrain();
        });
        return;
    }
    const double gap = m_scrollBar.bottomGap();
    if (explicitly) {
        if (gap > atBottomGap)
            Q_EMIT scrollToBottomRequested(request.viewportHeight > 1 && gap <= request.viewportHeight);
    } else if (gap > atBottomGap) {
        Q_EMIT scrollToBottomRequested(false);
    }
    scheduleTailDrain();
}

void MessageListModel::leave()
{
    m_tail.cancel();
    m_olderLoad.cancel();
    endOlderLoad();
}
