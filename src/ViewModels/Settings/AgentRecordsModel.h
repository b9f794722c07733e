#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Models/Agents/Agent.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// One employee's recent records as a settings page lists them (its runs, its calls): the list,
// whether it is being read and the failure of the last read. Only the employee asked for last
// counts: reading another employee's list starts at once, empties the list shown (it belonged
// to someone else) and drops whatever the read before it brings back. Asked again for the
// employee it holds or is reading, it reads nothing. A failed read keeps the list it had and
// shows the failure; a cancelled one shows nothing; either way the next load() of that
// employee reads again. Main thread.
class AgentRecordsModel : public QObject {
    Q_OBJECT
public:
    ~AgentRecordsModel() override;

    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    // The employee whose list was last read in full.
    const std::optional<QString>& loadedAgentId() const { return m_loadedAgentId; }

    // Reads the employee's list unless it is held or being read. Never throws.
    QCoro::Task<void> load(const Agent& agent);
    // Reads the employee's list, whatever is held. Never throws.
    QCoro::Task<void> reload(QString agentId);
    // Ends the read that runs, leaving the list and no text.
    void cancel();

Q_SIGNALS:
    void listChanged();
    void loadingChanged();
    void errorChanged();

protected:
    explicit AgentRecordsModel(QString what, QObject* parent = nullptr);

    // What a finished read stores, called only while the read is the one that counts.
    using Store = std::function<void()>;
    // Reads the employee's list; the result stores it.
    virtual QCoro::Task<Store> fetch(QString agentId, CancellationToken cancel) = 0;
    virtual bool listIsEmpty() const = 0;
    virtual void clearList() = 0;

private:
    void setLoading(bool loading);
    void setError(std::optional<QString> error);

    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<QString> m_loadedAgentId;
    // Whose entries the list holds (read in full or not), and whose read runs.
    std::optional<QString> m_listAgentId;
    std::optional<QString> m_fetchingAgentId;
    LatestWins m_fetch;
};
