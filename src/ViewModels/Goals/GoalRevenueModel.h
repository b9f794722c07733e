#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalRevenueResponse.h"
#include "Models/Goals/GoalTone.h"
#include "Services/Goals/GoalRevenueService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <optional>

// The revenue side of one employee goal, as its card shows it: the play and its proven
// steps from the last read, whether a read has finished, and the owner's cash attestation
// (reference, amount, currency) with its outcome line.
//
// Only a 404 means the goal is no revenue play. Any other failed read keeps what was shown
// and says the revenue could not be loaded (`loadFailed`); a newer read drops the reply of
// an older one; a cancelled read changes nothing. Main thread only.
class GoalRevenueModel : public QObject {
    Q_OBJECT
public:
    static inline const QString loadFailedText = QStringLiteral("Could not load the goal\u2019s revenue.");
    static inline const QString recordedText = QStringLiteral("Recorded \u2014 the proven step is in the feed.");
    static constexpr qsizetype shownSteps = 8;
    static constexpr qint64 fullScore = 16;

    struct Readiness {
        QString word;
        GoalTone tone;
    };
    // "production-ready" from 14, "executable" from 10, "hypothesis" from 6, else "incomplete".
    static Readiness readiness(qint64 score);
    // The score over 16, kept within 0 and 1.
    static double barFraction(qint64 score);
    // "<score>/16", the score as sent.
    static QString scoreText(qint64 score);
    // "+ <n> earlier" for the steps past the first eight; empty when there are none.
    static QString earlierText(qsizetype stepCount);
    // The day a step was recorded ("d MMM", in the user's locale and time zone); empty when
    // its time does not read.
    static QString dateText(const GoalRevenueTransition& step);

    GoalRevenueModel(QString agentID, QString goalID, GoalRevenueService service = GoalRevenueService(),
                     QObject* parent = nullptr);
    ~GoalRevenueModel() override;

    // The work of the chat or screen that keeps this model: an attestation on its way holds it,
    // so its keeper (and the app, before it quits) waits for it to end. None: nothing is counted.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& agentID() const { return m_agentID; }
    const QString& goalID() const { return m_goalID; }

    const std::optional<GoalRevenuePlay>& play() const { return m_play; }
    const QList<GoalRevenueTransition>& transitions() const { return m_transitions; }
    // The first eight steps, in the order received.
    QList<GoalRevenueTransition> shownTransitions() const
    {
        return m_transitions.first(std::min(shownSteps, m_transitions.size()));
    }
    bool loaded() const { return m_loaded; }
    // The last read failed other than by a 404 or a cancellation.
    bool loadFailed() const { return m_loadFailed; }

    const QString& bankRef() const { return m_bankRef; }
    void setBankRef(const QString& text);
    const QString& amount() const { return m_amount; }
    void setAmount(const QString& text);
    const QString& currency() const { return m_currency; }
    void setCurrency(const QString& text);
    bool busy() const { return m_busy; }
    const QString& notice() const { return m_notice; }
    const QString& problem() const { return m_problem; }

    // Shows a panel read elsewhere (previews), as a successful read would; with `failed`,
    // as a failed read after it would.
    void adopt(std::optional<GoalRevenueResponse> panel, bool failed = false);

    // Reads the panel; nothing happens without both ids.
    QCoro::Task<void> load();
    // Checks the form and, when it passes, records the cash; on success the reference and
    // amount empty and the panel is read again before the form is free. Returns at once
    // while an attestation is on its way; never throws.
    QCoro::Task<void> submit();

Q_SIGNALS:
    void changed();

private:
    const QString m_agentID;
    const QString m_goalID;
    const GoalRevenueService m_service;
    std::optional<GoalRevenuePlay> m_play;
    QList<GoalRevenueTransition> m_transitions;
    bool m_loaded = false;
    bool m_loadFailed = false;
    QString m_bankRef;
    QString m_amount;
    QString m_currency = QStringLiteral("USD");
    bool m_busy = false;
    QString m_notice;
    QString m_problem;
    LatestWins m_load;
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
