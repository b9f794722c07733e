#include "Views/Strategy/StrategyActiveCard.h"

#include "ViewModels/Strategy/StrategyTexts.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Strategy/StrategyBlocks.h"
#include "Views/Strategy/StrategyDisclosure.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>

StrategyActiveCard::StrategyActiveCard(const ProjectStrategyVersion& version, QWidget* parent)
    : StrategySurface(activeCard(), parent)
{
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_title = StrategyBlocks::text(StrategyTexts::versionTitle(version), AppFonts::mono(9.5, QFont::Bold),
                                   Theme::textFaint, false);
    header->addWidget(m_title);
    if (version.fromProposal()) {
        m_origin = StrategyBlocks::text(StrategyTexts::originNote, AppFonts::mono(9), Theme::textFaint, false);
        header->addWidget(m_origin);
    }
    header->addStretch(1);
    m_spinner = new ThemedSpinner(Theme::textFaint, 12);
    m_spinner->hide();
    header->addWidget(m_spinner);
    column()->addLayout(header);
    if (!version.focusLine.isEmpty())
        column()->addWidget(StrategyBlocks::text(version.focusLine, AppFonts::inter(15, QFont::DemiBold), Theme::textPrimary));
    if (version.decisions && !version.decisions->isEmpty())
        column()->addWidget(StrategyBlocks::decisionsPanel(*version.decisions));
    if (!version.rationale.isEmpty())
        column()->addWidget(StrategyBlocks::text(version.rationale, AppFonts::inter(12), Theme::textSecondary));
    StrategyBlocks::makeSelectable(*this);
    if (!version.contentMd.isEmpty()) {
        const QString document = version.contentMd;
        m_document = new StrategyDisclosure(StrategyTexts::documentTitle, [document] { return new MarkdownText(document); });
        connect(m_document, &StrategyDisclosure::toggled, this, &StrategyActiveCard::documentToggled);
        column()->addWidget(m_document);
    }
}

void StrategyActiveCard::setLoading(bool loading)
{
    m_spinner->setVisible(loading);
}

void StrategyActiveCard::setDocumentShown(bool shown)
{
    if (m_document && m_document->isExpanded() != shown)
        m_document->setExpanded(shown);
}
