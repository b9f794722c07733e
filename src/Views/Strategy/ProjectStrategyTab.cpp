#include "Views/Strategy/ProjectStrategyTab.h"

#include "ViewModels/Strategy/ProjectStrategyModel.h"
#include "ViewModels/Strategy/StrategyTexts.h"
#include "Views/Strategy/StrategyActiveCard.h"
#include "Views/Strategy/StrategyBlocks.h"
#include "Views/Strategy/StrategyHistoryBlock.h"
#include "Views/Strategy/StrategyProposalCard.h"
#include "Views/Strategy/StrategySurface.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>

namespace {

QWidget* emptyCard()
{
    auto* card = new StrategySurface(StrategySurface::emptyCard());
    card->column()->addWidget(
        StrategyBlocks::text(StrategyTexts::emptyTitle, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary));
    card->column()->addWidget(StrategyBlocks::text(StrategyTexts::emptyText, AppFonts::inter(12), Theme::textSecondary));
    return card;
}

QWidget* inset(QWidget* content, int margin)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(content);
    column->addStretch(1);
    return box;
}

} // namespace

ProjectStrategyTab::ProjectStrategyTab(ProjectStrategyModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* pages = new QWidget;
    m_pages = new QStackedLayout(pages);

    auto* signIn = StrategyBlocks::text(StrategyTexts::signInText, AppFonts::inter(12.5), Theme::textSecondary);
    signIn->setAlignment(Qt::AlignCenter);
    signIn->setContentsMargins(24, 24, 24, 24);
    m_signIn = inset(signIn, 0);
    m_pages->addWidget(m_signIn);

    m_loading = new QWidget;
    auto* spinnerRow = new QHBoxLayout(m_loading);
    spinnerRow->setContentsMargins(30, 30, 30, 30);
    spinnerRow->addStretch(1);
    spinnerRow->addWidget(new ThemedSpinner(Theme::green, 20), 0, Qt::AlignTop);
    spinnerRow->addStretch(1);
    m_pages->addWidget(m_loading);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pages->addWidget(m_scroll);

    m_empty = inset(emptyCard(), 16);
    m_pages->addWidget(m_empty);

    outer->addWidget(pages, 1);
    m_error = StrategyBlocks::text({}, AppFonts::inter(11.5), Theme::danger);
    m_error->setContentsMargins(16, 0, 16, 10);
    m_error->hide();
    outer->addWidget(m_error);

    if (m_model) {
        connect(m_model, &ProjectStrategyModel::stateChanged, this, &ProjectStrategyTab::rebuild);
        connect(m_model, &ProjectStrategyModel::statusChanged, this, &ProjectStrategyTab::follow);
    }
    rebuild();
}

ProjectStrategyTab::~ProjectStrategyTab()
{
    if (m_model && m_shown)
        m_model->disappear();
}

ProjectStrategyTab::Page ProjectStrategyTab::page() const
{
    QWidget* shown = m_pages->currentWidget();
    if (shown == m_signIn)
        return Page::SignIn;
    if (shown == m_loading)
        return Page::Loading;
    if (shown == m_scroll)
        return Page::Strategy;
    return Page::Empty;
}

void ProjectStrategyTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_shown || !m_model)
        return;
    m_shown = true;
    m_model->appear();
}

void ProjectStrategyTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_shown || !m_model)
        return;
    m_shown = false;
    m_model->disappear();
}

void ProjectStrategyTab::rebuild()
{
    m_proposal = nullptr;
    m_active = nullptr;
    m_history = nullptr;
    m_columnEmpty = nullptr;
    delete m_scroll->takeWidget();
    if (!m_model || !m_model->state()) {
        follow();
        return;
    }
    const ProjectStrategyState& state = *m_model->state();
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(14);
    if (state.pending) {
        const ProjectStrategyProposal proposal = *state.pending;
        m_proposal = new StrategyProposalCard(proposal);
        QPointer<ProjectStrategyModel> model = m_model;
        connect(m_proposal, &StrategyProposalCard::acceptPressed, this, [model, proposal] {
            if (model)
                auto answering = model->accept(proposal);
        });
        connect(m_proposal, &StrategyProposalCard::dismissPressed, this, [model, proposal] {
            if (model)
                auto answering = model->dismiss(proposal);
        });
        m_column->addWidget(m_proposal);
    }
    if (state.active) {
        m_active = new StrategyActiveCard(*state.active);
        m_active->setDocumentShown(m_showDocument);
        connect(m_active, &StrategyActiveCard::documentToggled, this, [this](bool shown) { m_showDocument = shown; });
        m_column->addWidget(m_active);
    } else if (!state.pending) {
        m_columnEmpty = emptyCard();
        m_column->addWidget(m_columnEmpty);
    }
    if (state.history.size() >= 2) {
        m_history = new StrategyHistoryBlock(state.history);
        m_history->setOpen(m_showHistory);
        connect(m_history, &StrategyHistoryBlock::toggled, this, [this](bool open) { m_showHistory = open; });
        m_column->addWidget(m_history);
    }
    m_column->addStretch(1);
    m_scroll->setWidget(content);
    follow();
}

void ProjectStrategyTab::follow()
{
    if (!m_model)
        return;
    QWidget* page = m_empty;
    if (m_model->needsLogin())
        page = m_signIn;
    else if (m_model->state())
        page = m_scroll;
    else if (m_model->loading())
        page = m_loading;
    m_pages->setCurrentWidget(page);
    if (m_active)
        m_active->setLoading(m_model->loading());
    if (m_proposal)
        m_proposal->setBusy(m_model->busy());
    m_error->setText(m_model->errorText());
    m_error->setVisible(!m_model->errorText().isEmpty());
}
