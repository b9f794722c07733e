#pragma once

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Strategy/ProjectStrategyState.h"
#include "Services/Strategy/ProjectStrategyService.h"
#include "ViewModels/Foundation/RemoteSection.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Strategy/StrategyTexts.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>


// A project's Strategy tab, kept with the project's screen: the strategy last read, the read
// on its way, the answer to the proposal the owner sent and the tab's error line. Main thread
// only.
//
// The tab reads the strategy each time it comes on screen; leaving the screen drops the read
// silently. An answer (accept or dismiss) runs to its end whatever is shown meanwhile, and its
// reply, the whole new strategy, takes the place of a read still on its way. A failure never
// clears the strategy shown. A read's failure goes when a read next succeeds; an answer's
// stays until the next answer, whatever the reads bring meanwhile.
class ProjectStrategyModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        ProjectStrategyService strategy;
    };

    ProjectStrategyModel(QString slug, Services services, QObject* parent = nullptr);
    ~ProjectStrategyModel() override;

    // The project's work, held while an answer runs.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& slug() const { return m_slug; }
    const std::optional<ProjectStrategyState>& state() const { return m_strategy.value(); }
    // A read runs (true before the first one ends).
    bool loading() const { return m_strategy.loading() || !m_strategy.asked(); }
    // "accept" or "dismiss" while that answer runs, else empty.
    const QString& busy() const { return m_busy; }
    // The last answer's failure, else the last read's (none while a read runs or for a sign-in).
    QString errorText() const;
    // The last read was refused: the owner is signed out.
    bool needsLogin() const;

    // The tab came on screen: reads the strategy again.
    void appear();
    // The tab left the screen: the read on its way is dropped.
    void disappear();

    QCoro::Task<void> load();
    // The answers; one at a time (a second one while one runs does nothing).
    QCoro::Task<void> accept(const ProjectStrategyProposal& proposal);
    QCoro::Task<void> dismiss(const ProjectStrategyProposal& proposal);

Q_SIGNALS:
    // The strategy was replaced by a different one.
    void stateChanged();
    // Loading, busy, the error line or the sign-in state changed.
    void statusChanged();

private:
    QCoro::Task<void> answer(QString word, QString proposalId, QString fallback);
    // The answer's request, not tied to the model: it reaches the service whatever is shown.
    QCoro::Task<ProjectStrategyState> send(const QString& word, const QString& proposalId) const;

    const QString m_slug;
    const ProjectStrategyService m_service;
    QPointer<WorkInFlight> m_work;
    QString m_busy;
    QString m_answerError;
    RemoteSection<ProjectStrategyState> m_strategy{
        QStringLiteral("project strategy"), [this] { Q_EMIT statusChanged(); }, [](std::exception_ptr failure) {
            return userFacingMessage(failure, StrategyTexts::loadFallback).value_or(QString());
        }};
    Lifetime m_lifetime;
};
