#pragma once

#include "Models/Strategy/ProjectStrategyProposal.h"
#include "Views/Strategy/StrategySurface.h"

class OrvPrimaryButton;
class StrategyDisclosure;
class StrategyTextButton;

// The proposal that waits for the owner: "WAITING FOR YOU", its summary, the new focus, why,
// the proposed decisions and what the strategy would say, then Accept and "Not this" with the
// version it starts from. Its texts can be selected.
class StrategyProposalCard : public StrategySurface {
    Q_OBJECT
public:
    explicit StrategyProposalCard(const ProjectStrategyProposal& proposal, QWidget* parent = nullptr);

    // The answer in flight ("accept", "dismiss" or empty): both buttons wait while one runs.
    void setBusy(const QString& busy);

    OrvPrimaryButton* acceptButton() const { return m_accept; }
    StrategyTextButton* dismissButton() const { return m_dismiss; }
    StrategyDisclosure* document() const { return m_document; }

Q_SIGNALS:
    void acceptPressed();
    void dismissPressed();

private:
    OrvPrimaryButton* m_accept;
    StrategyTextButton* m_dismiss;
    StrategyDisclosure* m_document = nullptr;
};
