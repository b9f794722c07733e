#pragma once

#include "Models/GoalScope.h"
#include "Models/GoalToolRow.h"
#include "Net/Cancellation.h"
#include "Services/GoalService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class APIClient;

// The goals of one chat, shared by the composer's goal button, its panel and the goal
// set-up sheet: the live goals as rows, whether a list has arrived, and where the set-up
// of a new goal stands. Main thread only.
class ChatGoalToolModel : public QObject {
    Q_OBJECT
public:
    // Where the set-up stands: the list, entering an objective, answering a clarifying
    // question, or finished.
    enum class Mode { List, Create, Question, Done };

    // The most goals one list asks for.
    static constexpr int listLimit = 50;

    // Reads at most `limit` goals of the scope.
    using Lister = std::function<QCoro::Task<QList<GoalListItem>>(GoalScope scope, int limit, CancellationToken cancel)>;

    explicit ChatGoalToolModel(GoalScope scope, QObject* parent = nullptr);
    ChatGoalToolModel(GoalScope scope, APIClient& api, QObject* parent = nullptr);
    // On goals read elsewhere (previews).
    ChatGoalToolModel(GoalScope scope, Lister lister, QObject* parent = nullptr);
    ~ChatGoalToolModel() override;

    const GoalScope& scope() const { return m_scope; }
    const QList<GoalToolRow>& rows() const { return m_rows; }
    // A list has arrived once.
    bool isLoaded() const { return m_loaded; }
    Mode mode() const { return m_mode; }
    // The objective typed for the goal being set up.
    const QString& objectiveDraft() const { return m_objectiveDraft; }
    void setObjectiveDraft(QString text);
    const std::optional<QString>& notice() const { return m_notice; }
    const std::optional<QString>& error() const { return m_error; }

    // Loads the live goals. On success the rows are replaced and `error` cleared; a
    // failure sets `error` and keeps the rows. A newer refresh drops the reply of an
    // older one. Never throws.
    QCoro::Task<void> refresh();
    // Drops the running refresh, if any: it changes nothing (the panel that asked for it
    // went away).
    void cancelRefresh();

    // Starts entering a new goal (or stays there), clears the notice and the error, and
    // puts a non-empty prefill into the objective draft (otherwise the draft stays).
    void startCreate(std::optional<QString> prefill = std::nullopt);

Q_SIGNALS:
    // Any field changed.
    void changed();

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    const GoalScope m_scope;
    Lister m_lister;
    QList<GoalToolRow> m_rows;
    bool m_loaded = false;
    Mode m_mode = Mode::List;
    QString m_objectiveDraft;
    std::optional<QString> m_notice;
    std::optional<QString> m_error;
    quint64 m_generation = 0;
    CancellationSource m_load;
    CancellationSource m_life;
};
