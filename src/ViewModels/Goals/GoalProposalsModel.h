#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalProposalsState.h"
#include "Services/Goals/GoalProposalService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The goals a project proposes, as the card above the goals tab shows them: the last
// reply, the objective the owner rewords per proposal, the one decision on its way
// (`busyID`) and the text of the last failed one.
//
// A decision that went through reloads the list and then tells the host (`onDecided`, the
// workspace's goals reload). When that reload fails, the list stays as it was without the
// decided proposal and says it could not be reloaded. A cancelled request shows nothing.
// The goals tab keeps this model for as long as the project's screen lives, so another tab and
// back keeps the owner's wording. Main thread only.
class GoalProposalsModel : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<QCoro::Task<void>()>;

    static inline const QString startFailedText = QStringLiteral("Could not start this goal");
    static inline const QString dismissFailedText = QStringLiteral("Could not dismiss this");
    static inline const QString reloadFailedText = QStringLiteral("Could not reload the suggested goals.");

    GoalProposalsModel(QString slug, Callback onDecided, GoalProposalService service = GoalProposalService(),
                       QObject* parent = nullptr);
    ~GoalProposalsModel() override;

    const QString& slug() const { return m_slug; }
    const std::optional<GoalProposalsState>& state() const { return m_proposals.value(); }
    // The proposals still waiting for the owner; empty before the first load and after a
    // failed one.
    QList<GoalProposal> pendingOnes() const;
    // The card takes room: there is something to decide, or a failed reload to tell.
    bool isShown() const { return !pendingOnes().isEmpty() || !m_reloadNotice.isEmpty(); }

    // "THE PROJECT SUGGESTS A GOAL", "THE PROJECT SUGGESTS <n> GOALS".
    static QString headerText(qsizetype pendingCount);
    // "runs until the number is reached", "repeats", or "one result" for any other kind.
    static QString kindText(const QString& kind);
    // "· measured by <key>" when the proposal names a metric, else empty.
    static QString metricText(const GoalProposal& proposal);

    // The owner's wording of a proposal's objective (empty: the service's own).
    QString draft(const QString& proposalID) const { return m_wording.value(proposalID); }
    void setDraft(const QString& proposalID, const QString& text);

    const QString& busyID() const { return m_busyID; }
    bool isBusy() const { return !m_busyID.isEmpty(); }
    // The proposal is being started (not dismissed): its start button says so.
    bool isStarting(const QString& proposalID) const { return m_starting && m_busyID == proposalID; }
    const QString& errorText() const { return m_errorText; }
    const QString& reloadNotice() const { return m_reloadNotice; }

    // Shows a reply read elsewhere (previews), as a load would.
    void adopt(GoalProposalsState state);

    // Reads the proposals; a newer load drops the reply of this one. A refused load leaves
    // nothing to show; one whose reply could not be read keeps what was shown; a cancelled one
    // changes nothing.
    QCoro::Task<void> load();
    // Start the proposal (with the owner's wording, if any) or dismiss it. Each returns at
    // once while another decision runs; none throws.
    QCoro::Task<void> accept(GoalProposal proposal);
    QCoro::Task<void> dismiss(GoalProposal proposal);

Q_SIGNALS:
    void changed();

private:
    using Send = std::function<QCoro::Task<void>(CancellationToken)>;
    using Section = RemoteSection<GoalProposalsState>;
    QCoro::Task<void> decide(QString proposalID, bool starting, Send send, QString fallback);
    QCoro::Task<GoalProposalsState> read(CancellationToken cancel) const;

    const QString m_slug;
    const Callback m_onDecided;
    const GoalProposalService m_service;
    Section m_proposals{QStringLiteral("goal proposals"), [this] { Q_EMIT changed(); }, {}, Section::OnRefusal::Clear};
    // The owner's wording of a suggested goal's objective, by proposal (absent: the service's).
    QHash<QString, QString> m_wording;
    QString m_busyID;
    bool m_starting = false;
    QString m_errorText;
    QString m_reloadNotice;
    Lifetime m_lifetime;
};
