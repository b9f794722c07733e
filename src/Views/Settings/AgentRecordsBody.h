#pragma once

#include "Models/Agents/Agent.h"
#include "Views/Settings/AgentScopedBody.h"

#include <QString>
#include <QStringList>

#include <optional>

class AgentRecordsModel;
class SettingsBlock;
class SettingsCard;
class SettingsInfoCard;
class SettingsLoadingCard;
class WindowedColumn;

// The body of a read-only employee page that lists the picked employee's records (runs,
// calls) in one block: while the first entries are on their way, a spinner card; a failed
// read, its text in a card in place of the rows; nothing to list, a sentence naming the
// employee; else one card of rows, windowed, a divider above each but the first. A row keeps
// its widget while its record stays as it was. The body owns its model and asks it for the
// list of each employee it is handed.
class AgentRecordsBody : public AgentScopedBody {
    Q_OBJECT
public:
    ~AgentRecordsBody() override;

    void showAgent(const Agent& agent) override;

    const std::optional<Agent>& agent() const { return m_agent; }
    SettingsBlock* block() const { return m_block; }
    SettingsLoadingCard* loadingCard() const { return m_loading; }
    SettingsInfoCard* errorCard() const { return m_error; }
    SettingsInfoCard* emptyCard() const { return m_empty; }
    SettingsCard* rowsCard() const { return m_rowsCard; }
    WindowedColumn* rows() const { return m_rows; }
    // The row widgets that exist now, in the list's order.
    QList<QWidget*> liveRows() const;

protected:
    // Adopts the model.
    explicit AgentRecordsBody(AgentRecordsModel* model, QWidget* parent = nullptr);

    // Called from the subclass's constructor, once its model is reachable.
    void start();
    void sync();

    virtual qsizetype count() const = 0;
    virtual QStringList identities() const = 0;
    virtual QWidget* makeRow(qsizetype index, bool divided) const = 0;
    virtual bool rowShows(const QWidget* row, qsizetype index, bool divided) const = 0;
    // The sentence of an empty list, naming the employee.
    virtual QString emptyText(const QString& name) const = 0;
    // The block's caption for the list shown; none by default.
    virtual std::optional<QString> caption() const { return std::nullopt; }

private:
    AgentRecordsModel* m_model;
    std::optional<Agent> m_agent;
    SettingsBlock* m_block;
    SettingsLoadingCard* m_loading;
    SettingsInfoCard* m_error;
    SettingsInfoCard* m_empty;
    SettingsCard* m_rowsCard;
    WindowedColumn* m_rows;
};
