#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Chat/ChatHistoryResponse.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Teams/TeamRosterMember.h"
#include "Services/Chat/ChatService.h"
#include "Services/Chat/TeamChatService.h"
#include "ViewModels/Chat/ChatHistoryPageGate.h"

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

struct ChatContext;
class ChatMessageList;

// Keeps one chat's message list in step with the service's history: the newest page and
// its reconciliation with what is on screen, older pages, the heal poll while a reply is
// awaited, the catch-up when the event stream is (again) ready, shortened steps fetched in
// full, and the paging flag in the history cache. Main thread only.
//
// - A newest page that does not meet the list held (a cache restored after many new
//   messages, a long drop) is followed by older ones until it does, so that nothing shown
//   goes; past `meetingPageLimit` pages the newest ones show alone, so that no run of
//   messages is silently left out.
// - While a reply is awaited it asks every 8 s for what it may have missed (employee: the
//   messages after the newest one up to which the list has no gap; team: the newest page,
//   merged).
// - When the stream is ready (at opening, after the first page, and again after a drop) it
//   asks the same way for what arrived while the stream was not subscribed and hands it
//   over in order (`caughtUp`); the list counts as in step once that succeeded.
//
// A failure is reported (`failed`, `unauthorized`) and the next read that succeeds says so
// (`readSucceeded`); a cancellation is silent, and a reply
// for a load that was superseded, stopped or that belongs to a reassigned backend is
// dropped. Work still running when the sync is destroyed ends without touching it.
class ChatHistorySync : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool historyLoaded READ historyLoaded NOTIFY historyLoadedChanged)
    Q_PROPERTY(bool historyReconciled READ historyReconciled NOTIFY historyReconciledChanged)
    Q_PROPERTY(bool hasMoreHistory READ hasMoreHistory NOTIFY hasMoreHistoryChanged)
    Q_PROPERTY(bool isLoadingOlder READ isLoadingOlder NOTIFY isLoadingOlderChanged)
public:
    static constexpr std::chrono::milliseconds healInterval{8000};
    static constexpr int employeePageSize = 50;
    static constexpr int teamPageSize = 15;
    // The most pages (the newest one included) a newest-page load fetches to meet the
    // messages held; past it the newest pages show alone, with earlier history to page.
    static constexpr int meetingPageLimit = 20;

    // The reads of an employee's chat and of a team's.
    struct Services {
        ChatService chat;
        TeamChatService team;
    };

    // `awaitingReply` tells whether the chat waits for a reply (the heal asks only then).
    ChatHistorySync(const ChatContext& context, ChatMessageList& messages, std::function<bool()> awaitingReply,
                    Services services, QObject* parent = nullptr);
    ~ChatHistorySync() override;

    // Whether a page was shown: one from the service, or the list the history cache held.
    bool historyLoaded() const { return m_historyLoaded; }
    // Whether a newest page from the service has been shown.
    bool historyReconciled() const { return m_historyReconciled; }
    bool hasMoreHistory() const { return m_hasMoreHistory; }
    bool isLoadingOlder() const { return m_isLoadingOlder; }
    // The stream is open and has everything the service stored since the list was last
    // whole: fetched at its "ready" (at opening and after a drop) or delivered since.
    bool isInStep() const { return m_inStep; }

    // The list the history cache held at opening was restored, with its paging flag.
    void restored(bool hasMore);

    // The newest page, replacing (merge false) or merging into (true) the list. A call
    // while a load runs waits for it and loads nothing of its own.
    QCoro::Task<void> loadNewest(bool merge);
    // Waits for the newest-page load in flight, if any, and loads nothing of its own: a
    // caller that needs a page fetched after some moment waits for this, then loads.
    QCoro::Task<void> settle();
    // Merges a newest page fetched from now on: a load already out was taken before now, so
    // it is waited for, and then one of its own goes out.
    QCoro::Task<void> loadNewestFromNow();
    // One older page in front of the list; true when a page came back and was applied.
    QCoro::Task<bool> loadOlder();

    // The stream subscribes after the first page was taken: what the service stored in
    // between went past both, so its first "ready" catches up. The heal poll starts.
    void follow();
    // Ends the heal poll, the catch-up and the loads; the list and the flags stay.
    void stop();
    // The stream said "ready". Only the first one after `follow` follows the page just
    // loaded; any later one follows a break, announced or not.
    void streamReady();
    // The stream broke: what the service sends from now on goes past the chat until the
    // next "ready" catches up. A catch-up still out covers only the time before: it ends.
    void streamBroke();
    // A message the stream delivers, before it is merged: while in step it follows
    // everything held.
    void streamDelivered(const ChatMessage& message);

    // An employee chat's shortened step ("_truncated": true) is fetched in full; the full
    // text replaces the step only while the step is still the version it was asked for.
    void expandIfShortened(const ChatMessage& message);
    static bool isShortenedStep(const ChatMessage& message);

Q_SIGNALS:
    void historyLoadedChanged();
    void historyReconciledChanged();
    void hasMoreHistoryChanged();
    void isLoadingOlderChanged();
    // The sync changed the list. `arrived` holds the messages that joined the open chat by
    // a heal or a merged page (none for a first or an older page).
    void listChanged(const QList<ChatMessage>& arrived);
    // What the stream missed, oldest first, to be merged as the stream would have
    // delivered it.
    void caughtUp(const QList<ChatMessage>& missed);
    // A team page named the team's members.
    void teamMembersLoaded(const QList<TeamRosterMember>& members);
    void unauthorized();
    void failed(const QString& text);
    // A read of the history (a page, a heal, a catch-up) succeeded: what an earlier read's
    // failure said no longer holds.
    void readSucceeded();

private:
    // How the last newest-page load ended (Dropped: superseded or cancelled).
    enum class LoadOutcome { None, Succeeded, Failed, Unauthorized, Dropped };
    struct Page {
        QList<ChatMessage> messages;
        std::optional<bool> hasMore;
        std::optional<QList<TeamRosterMember>> members; // team chats
    };

    // One page of the chat: the newest, or the one before `before`.
    QCoro::Task<Page> fetchPage(std::optional<qint64> before, CancellationToken token);
    // The newest page, with the older ones that reach back to the list held.
    QCoro::Task<Page> fetchMeetingPages(QString backendID, CancellationToken token);
    // An employee's messages after `since`.
    QCoro::Task<Outcome<ChatHistoryResponse>> fetchSince(qint64 since, CancellationToken token);
    QCoro::Task<void> performLoad(bool merge, QString backendID, LatestWins::Ticket ticket);
    void applyPage(QList<ChatMessage> page, bool merge, std::optional<bool> hasMore);
    void applyDelta(const QList<ChatMessage>& delta);
    void prependPage(const QList<ChatMessage>& page, bool hasMore);

    // The newest identifier up to which the list is known to hold every service message
    // (before the service confirmed any: the newest one held); what a "since" asks after.
    std::optional<qint64> wholeUpTo() const;
    void raiseWholeUpTo(qint64 id);
    // True when `pages` reach back to the newest message up to which the list is whole, or
    // there is nothing held (or fetched) to meet.
    bool reachesHeldMessages(const QList<ChatMessage>& pages) const;

    QCoro::Task<void> healLoop(CancellationToken token);
    QCoro::Task<void> healOnce(CancellationToken token);
    void catchUp();
    QCoro::Task<void> runCatchUp(LatestWins::Ticket ticket);
    QCoro::Task<void> runExpand(ChatMessage step);

    // Reports a failure: nothing for a cancellation; the sync may be gone after it.
    void report(std::exception_ptr failure);
    void setHistoryLoaded(bool on);
    void setHistoryReconciled(bool on);
    void setHasMoreHistory(bool on);
    void setIsLoadingOlder(bool on);

    Lifetime m_lifetime;
    const ChatContext& m_context;
    ChatMessageList& m_messages;
    std::function<bool()> m_awaitingReply;
    ChatService m_chat;
    TeamChatService m_team;

    bool m_historyLoaded = false;
    bool m_historyReconciled = false;
    bool m_hasMoreHistory = false;
    bool m_isLoadingOlder = false;
    // Every service message up to this identifier is held (or was paged out): set by
    // newest pages, "since" replies and the stream while it is in step. A send's own
    // answer does not raise it: the stream may have missed messages before it.
    qint64 m_wholeUpTo = 0;

    LatestWins m_newestLoad{QStringLiteral("chat history")};
    std::optional<QFuture<void>> m_newestLoadDone; // finishes when the load in flight ends
    LoadOutcome m_lastNewestLoad = LoadOutcome::None;
    LatestWins m_olderLoad{QStringLiteral("older chat history")};
    ChatHistoryPageGate m_olderPageGate;
    CancellationSource m_healRun;
    // Stream continuity. In step: every message since the list was last made whole has
    // come over the stream. A reconnection puts it out of step until a catch-up succeeds.
    bool m_inStep = false;
    bool m_readySinceFollow = false;
    bool m_catchUpDue = false;
    LatestWins m_catchUp{QStringLiteral("chat catch-up")};
};
