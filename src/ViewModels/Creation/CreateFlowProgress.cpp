/*
 * Maps the flow's step to one status per rail stage through a single switch. The defaults treat
 * brief and design as done and the rest as ahead, so each case sets only what differs.
 */
#include "ViewModels/Creation/CreateFlowProgress.h"

CreateFlowProgress::CreateFlowProgress(CreateAgentViewModel::Step step, bool creating, int round)
{
    using Step = CreateAgentViewModel::Step;
    using S = CreateFlowStageStatus;
    // The details stage once it is behind: skipped when no question round has passed.
    const S details = round < 2 ? S::Skipped : S::Completed;
    S brief = S::Completed, design = S::Completed, asked = S::Pending, review = S::Pending, ready = S::Pending;
    switch (step) {
    case Step::Describe:
        brief = S::Active;
        design = S::Pending;
        break;
    case Step::Generating:
        if (creating) {
            asked = details;
            review = S::Completed;
            ready = S::Active;
        } else {
            // Details stays Pending here in later rounds too, because generation may lead to
            // another stage of questions.
            design = S::Active;
        }
        break;
    case Step::Clarify:
        asked = S::Active;
        break;
    case Step::Review:
        asked = details;
        review = S::Active;
        break;
    case Step::Done:
        asked = details;
        review = S::Completed;
        ready = S::Completed;
        break;
    }
    m_statuses = {{CreateFlowStage::Brief, brief},
                  {CreateFlowStage::Design, design},
                  {CreateFlowStage::Details, asked},
                  {CreateFlowStage::Review, review},
                  {CreateFlowStage::Ready, ready}};
}
