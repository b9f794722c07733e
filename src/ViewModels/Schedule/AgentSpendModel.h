#pragma once

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Schedule/LlmUsageResponse.h"
#include "Services/Schedule/AgentScheduleService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What one employee spent on language models over the last 7 or 30 days (30 at first), as
// its Metrics panel shows it: the last reply, the totals over all its rows and the eight most
// expensive rows. Amounts are tokens, 2000 to the dollar.
//
// Each showing loads, and so does a change of period. A newer load supersedes the one running:
// what the older one brings, a failure too, is dropped, and `loading` follows the newer one.
// The reply shown stays while another period loads, and a failed load leaves it in place with
// the error under it; a 401 asks the owner to sign in instead.
class AgentSpendModel : public QObject {
    Q_OBJECT
public:
    static constexpr double tokensPerDollar = 2000.0;
    static constexpr int listedRows = 8;
    static inline const QString initialPeriod = QStringLiteral("30d");
    // The choices of the period, and their labels.
    static inline const QStringList periods{QStringLiteral("7d"), QStringLiteral("30d")};
    static inline const QStringList periodLabels{QStringLiteral("7 days"), QStringLiteral("30 days")};
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString failedText = QStringLiteral("Could not load spend");

    // What the content area shows, first case that holds.
    enum class Content { SignIn, Rows, Loading, Empty };

    struct Services {
        AgentScheduleService schedule;
    };

    AgentSpendModel(QString agentID, QString agentName, Services services, QObject* parent = nullptr);
    ~AgentSpendModel() override;

    const QString& agentID() const { return m_agentID; }
    const QString& agentName() const { return m_agentName; }
    const std::optional<LlmUsageResponse>& usage() const { return m_spend.value(); }
    const QString& period() const { return m_period; }
    // From the start until the first load ends, and while a load runs.
    bool isLoading() const;
    // Empty while a load runs.
    QString errorText() const;
    bool needsLogin() const;

    Content content() const;
    // Over every row of the reply, also those past the eight listed (summed once per reply).
    double totalCostUsd() const { return m_totalCostUsd; }
    qint64 totalCalls() const { return m_totalCalls; }
    qsizetype modelCount() const;
    // "%lld model calls across %lld models", no singular.
    QString totalsLine() const;
    // The rows listed: the most expensive first, rows of equal cost in the service's order,
    // eight at most (chosen once per reply).
    const QList<LlmUsageModelRow>& listed() const { return m_listed; }
    static QList<LlmUsageModelRow> listed(const QList<LlmUsageModelRow>& rows);
    // "<name> has not spent anything in this window."
    QString emptyText() const;
    // A dollar amount in tokens: "◆ 1,400".
    static QString amount(double usd);

    // Chooses "7d" or "30d" and loads it; the same period again does nothing.
    void setPeriod(const QString& period);
    QCoro::Task<void> load();
    // The panel leaves: the running load ends and changes nothing.
    void leave();

Q_SIGNALS:
    void changed();

private:
    QString m_agentID;
    QString m_agentName;
    AgentScheduleService m_service;
    // Sums a reply once it is taken, then tells the panel.
    void spendChanged();
    void summarise(const LlmUsageResponse& usage);

    QList<LlmUsageModelRow> m_listed;
    double m_totalCostUsd = 0;
    qint64 m_totalCalls = 0;
    QString m_period = initialPeriod;
    RemoteSection<LlmUsageResponse> m_spend{QStringLiteral("employee spend"), [this] { spendChanged(); },
                                            [](std::exception_ptr failure) {
                                                return userFacingMessage(failure, failedText).value_or(QString());
                                            }};
    // Last: ends first.
    Lifetime m_lifetime;
};
