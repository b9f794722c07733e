/*
 * Lays out a waiting proposal and passes the owner's answer on as signals. The constructor adds
 * the parts that have content, then the foldable document, then the row of answers. The card does
 * not act on an answer itself: it emits acceptPressed or dismissPressed, and setBusy shows the one
 * in flight. The proposal is read only during construction, so a changed one needs a new card.
 */
#include "Views/Strategy/StrategyProposalCard.h"

#include "ViewModels/Strategy/StrategyTexts.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Strategy/StrategyBlocks.h"
#include "Views/Strategy/StrategyDisclosure.h"
#include "Views/Strategy/StrategyTextButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>

StrategyProposalCard::StrategyProposalCard(const ProjectStrategyProposal& proposal, QWidget* parent)
    : StrategySurface(proposalCard(), parent)
{
    column()->addWidget(StrategyBlocks::text(StrategyTexts::waitingTitle, AppFonts::mono(9.5, QFont::Bold), Theme::warning));
    if (!proposal.summary.isEmpty())
        column()->addWidget(StrategyBlocks::text(proposal.summary, AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary));
    if (!proposal.proposedFocusLine.isEmpty())
        column()->addWidget(StrategyBlocks::labelled(StrategyTexts::newFocusTitle, proposal.proposedFocusLine, Theme::textPrimary));
    if (!proposal.rationale.isEmpty())
        column()->addWidget(StrategyBlocks::text(proposal.rationale, AppFonts::inter(12), Theme::textSecondary));
    if (proposal.proposedDecisions && !proposal.proposedDecisions->isEmpty())
        column()->addWidget(StrategyBlocks::decisionsPanel(*proposal.proposedDecisions));
    // This runs before the disclosure and the answer buttons are added, because it would also find
    // the labels inside them and make button titles selectable.
    StrategyBlocks::makeSelectable(*this);
    if (!proposal.proposedMd.isEmpty()) {
        // The factory runs when the disclosure first opens, when the proposal reference may be
        // gone, so it captures its own copy of the text. With no document m_document stays null,
        // which callers of document() have to expect.
        const QString document = proposal.proposedMd;
        m_document = new StrategyDisclosure(StrategyTexts::proposedDocumentTitle, [document] { return new MarkdownText(document); });
        column()->addWidget(m_document);
    }
    auto* answers = new QHBoxLayout;
    answers->setSpacing(12);
    m_accept = new OrvPrimaryButton(StrategyTexts::acceptTitle({}));
    m_accept->setFont(AppFonts::inter(12, QFont::DemiBold));
    answers->addWidget(m_accept);
    m_dismiss = new StrategyTextButton(StrategyTexts::dismissTitle({}), AppFonts::inter(12, QFont::Medium), Theme::textSecondary);
    answers->addWidget(m_dismiss);
    answers->addStretch(1);
    answers->addWidget(StrategyBlocks::text(StrategyTexts::basedOn(proposal), AppFonts::mono(9), Theme::textFaint, false));
    column()->addLayout(answers);
    connect(m_accept, &QAbstractButton::clicked, this, &StrategyProposalCard::acceptPressed);
    connect(m_dismiss, &QAbstractButton::clicked, this, &StrategyProposalCard::dismissPressed);
}

// Any non-empty value disables both buttons, so a second answer cannot be pressed over the first.
// They stay that way until this is called with an empty string, which also brings back the titles
// set at construction.
void StrategyProposalCard::setBusy(const QString& busy)
{
    m_accept->setText(StrategyTexts::acceptTitle(busy));
    m_dismiss->setTitle(StrategyTexts::dismissTitle(busy));
    m_accept->setEnabled(busy.isEmpty());
    m_dismiss->setEnabled(busy.isEmpty());
}
