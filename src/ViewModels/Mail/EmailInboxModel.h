#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Mail/AgentEmailMessage.h"
#include "Services/Mail/EmailInboxService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The mailbox of one employee on screen: the direction filter, the messages loaded so far
// (older pages appended), the cursor of the next older page, the unread count, the loading
// flags, the last load's error and the message open in the reader. Main thread.
//
// A reload supersedes the reload and the older page before it: their replies are dropped,
// so a late page of another filter never reaches the list. Opening an unread received
// message marks it read at the service and in the list; that request outlives the model.
class EmailInboxModel : public QObject {
    Q_OBJECT
public:
    using Filter = EmailInboxService::Filter;

    static inline const QString failedText = QStringLiteral("Could not load the mailbox.");

    struct Services {
        EmailInboxService mail;
    };

    EmailInboxModel(QString agentId, Services services, QObject* parent = nullptr);
    ~EmailInboxModel() override;

    const QString& agentId() const { return m_agentId; }
    Filter filter() const { return m_filter; }
    const QList<AgentEmailMessage>& items() const { return m_items; }
    qint64 unreadTotal() const { return m_unreadTotal; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    const QString& error() const { return m_error; }
    const std::optional<AgentEmailMessage>& opened() const { return m_opened; }
    std::optional<qint64> nextBeforeId() const { return m_nextBeforeId; }

    // Written by the view's filter control; the view then calls reload().
    void setFilter(Filter filter);
    // Absent returns the reader to the list.
    void setOpened(std::optional<AgentEmailMessage> message);

    // Loads the first page of the current filter; never throws.
    QCoro::Task<void> reload();
    // Appends the next older page, when there is one and none is on its way; a failure
    // changes nothing but the flag.
    QCoro::Task<void> loadMore();
    // Shows the message in the reader; an unread received message is marked read.
    void open(const AgentEmailMessage& message);

Q_SIGNALS:
    void filterChanged();
    void itemsChanged();
    void unreadTotalChanged();
    void loadingChanged();
    void loadingMoreChanged();
    void errorChanged();
    void openedChanged();
    void nextBeforeIdChanged();

private:
    void setItems(QList<AgentEmailMessage> items);
    void setUnreadTotal(qint64 total);
    void setLoading(bool loading);
    void setLoadingMore(bool loadingMore);
    void setError(QString error);
    void setNextBeforeId(std::optional<qint64> cursor);

    QString m_agentId;
    Filter m_filter = Filter::all;
    QList<AgentEmailMessage> m_items;
    qint64 m_unreadTotal = 0;
    bool m_loading = false;
    bool m_loadingMore = false;
    QString m_error;
    std::optional<AgentEmailMessage> m_opened;
    std::optional<qint64> m_nextBeforeId;
    EmailInboxService m_service;
    LatestWins m_reload{QStringLiteral("mailbox")};
    // An older page; a reload cancels it, since it belongs to the list being replaced.
    LatestWins m_older{QStringLiteral("older mail")};
};
