#include "Views/Projects/ProjectDetailView.h"

#include "Models/Projects/ProjectMemberNames.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "ViewModels/Projects/ProjectBriefModel.h"
#include "ViewModels/Projects/ProjectHealthModel.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Projects/ProjectAttentionCard.h"
#include "Views/Projects/ProjectGoalsSummaryCard.h"
#include "Views/Projects/ProjectHealthCard.h"
#include "Views/Projects/ProjectOverviewView.h"
#include "Views/Projects/ProjectTasksSummaryCard.h"
#include "Views/Projects/ProjectActivityFeedView.h"
#include "Views/Projects/ProjectAddMemberSheet.h"
#include "Views/Projects/ProjectContentLayout.h"
#include "Views/Projects/ProjectDashboardCard.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectPeopleView.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/ScrollIntoView.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int stackSpacing = 16;
constexpr int stackPadding = 20;

// A column of texts centred on the page.
QWidget* centredColumn(QVBoxLayout*& column)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(32, 32, 32, 32);
    outer->addStretch(1);
    column = new QVBoxLayout;
    column->setSpacing(8);
    outer->addLayout(column);
    outer->addStretch(1);
    return page;
}

ThemedLabel* centredText(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

// A card standing in for a tab whose view comes later.
ProjectSectionCard* laterCard(const QString& title, const QString& text)
{
    return ProjectSectionCard::withNote(title, text);
}

// The goals and tasks cards side by side (top-aligned) where both keep a readable width,
// else one above the other; the goals first in both.
class SummaryPair : public QWidget {
public:
    static constexpr int cardWidth = 300;

    SummaryPair(QWidget* goals, QWidget* tasks)
    {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(stackSpacing);
        m_layout->addWidget(goals, 1, Qt::AlignTop);
        m_layout->addWidget(tasks, 1, Qt::AlignTop);
    }

    bool isSideBySide() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const auto direction = width() >= 2 * cardWidth + stackSpacing ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (direction != m_layout->direction()) {
            m_layout->setDirection(direction);
            const Qt::Alignment align = direction == QBoxLayout::LeftToRight ? Qt::AlignTop : Qt::Alignment();
            for (int i = 0; i < m_layout->count(); ++i)
                m_layout->setAlignment(m_layout->itemAt(i)->widget(), align);
        }
    }

private:
    QBoxLayout* m_layout = nullptr;
};

} // namespace

ProjectDetailView::ProjectDetailView(QString slug, AgentListViewModel& vm, ProjectDetailModel::Environment environment,
                                     ProjectTabViews tabs, QWidget* parent)
    : QWidget(parent)
    , m_model(new ProjectDetailModel(std::move(slug), vm, std::move(environment), this))
    , m_tabs(std::move(tabs))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);

    m_loadingPage = new QWidget;
    auto* spinning = new QVBoxLayout(m_loadingPage);
    spinning->addWidget(new ThemedSpinner(Theme::green, 20), 0, Qt::AlignCenter);
    m_pages->addWidget(m_loadingPage);
    m_projectPage = buildProjectPage();
    m_pages->addWidget(m_projectPage);
    m_notFoundPage = buildNotFoundPage();
    m_pages->addWidget(m_notFoundPage);
    m_failedPage = buildFailedPage();
    m_pages->addWidget(m_failedPage);

    connect(m_model, &ProjectDetailModel::screenChanged, this, &ProjectDetailView::syncScreen);
    connect(m_model, &ProjectDetailModel::tabChanged, this, &ProjectDetailView::syncTab);
    connect(m_model, &ProjectDetailModel::messagesChanged, this, &ProjectDetailView::syncMessages);
    connect(&m_model->people(), &ProjectPeopleModel::addExistingVisibleChanged, this,
            &ProjectDetailView::syncAddMemberSheet);
    syncScreen();
    syncTab();
    syncMessages();
}

// The model (and with it its task) goes before the views that show it.
ProjectDetailView::~ProjectDetailView()
{
    // An open sheet goes with the screen; what it sent still reaches the directory.
    if (m_addMemberSheet) {
        disconnect(m_addMemberSheet, nullptr, this, nullptr);
        delete m_addMemberSheet;
    }
    disconnect(m_model, nullptr, this, nullptr);
    delete m_model;
    m_model = nullptr;
}

QWidget* ProjectDetailView::buildProjectPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new ProjectHeaderView(*m_model);
    column->addWidget(m_header);
    m_tabBar = new ProjectTabBar(*m_model);
    column->addWidget(m_tabBar);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal));

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* area = new QWidget;
    m_contentLayout = new ProjectContentLayout(area);
    m_stack = new QWidget;
    auto* stack = new QVBoxLayout(m_stack);
    stack->setContentsMargins(0, stackPadding, 0, stackPadding);
    stack->setSpacing(stackSpacing);
    m_errorLine = new ThemedLabel({}, AppFonts::inter(12), Theme::danger);
    m_errorLine->setWordWrap(true);
    // Under the tab's last card, often below the screen's edge: it comes into view when it appears.
    ScrollIntoView::whenShown(*m_errorLine);
    stack->addWidget(m_errorLine);
    m_warningLine = new ThemedLabel({}, AppFonts::inter(12), Theme::warning);
    m_warningLine->setWordWrap(true);
    stack->addWidget(m_warningLine);
    m_contentLayout->addWidget(m_stack);
    m_scroll->setWidget(area);
    area->setAutoFillBackground(false); // the scroll area turns it on
    column->addWidget(m_scroll, 1);
    return page;
}

QWidget* ProjectDetailView::buildNotFoundPage()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = centredColumn(column);
    column->addWidget(centredText(notFoundTitle, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary));
    column->addWidget(centredText(notFoundDetail, AppFonts::inter(12), Theme::textFaint));
    return page;
}

QWidget* ProjectDetailView::buildFailedPage()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = centredColumn(column);
    column->setSpacing(10);
    auto* warning = new SymbolView(QStringLiteral("exclamationmark.triangle"), 20);
    warning->setColor(Theme::warning);
    column->addWidget(warning, 0, Qt::AlignHCenter);
    // The reason wraps within a readable measure, centred.
    m_failureText = centredText({}, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
    m_failureText->setMaximumWidth(460);
    auto* reason = new QHBoxLayout;
    reason->addStretch(1);
    reason->addWidget(m_failureText, 10);
    reason->addStretch(1);
    column->addLayout(reason);
    m_retry = new OrvOutlineButton(QStringLiteral("Retry"));
    m_retry->setFixedWidth(160);
    connect(m_retry, &QAbstractButton::clicked, this, [this] { m_model->retry(); });
    column->addSpacing(4);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    return page;
}

QWidget* ProjectDetailView::buildTabView(ProjectTab tab)
{
    m_feedView = nullptr;
    m_overview = nullptr;
    m_briefModel = nullptr;
    m_materialsModel = nullptr;
    m_healthCard = nullptr;
    m_activityPanel = nullptr;
    m_attentionCard = nullptr;
    m_goalsCard = nullptr;
    m_tasksCard = nullptr;
    if (tab == ProjectTab::Tasks) {
        auto* card = new ProjectSectionCard(ProjectTaskBoardModel::title);
        card->addContent(new ProjectTaskBoardView(*m_model));
        return card;
    }
    if (tab == ProjectTab::People) {
        auto* card = new ProjectSectionCard(ProjectPeopleModel::title);
        card->addContent(new ProjectPeopleView(*m_model));
        return card;
    }
    if (QWidget* contributed = m_tabs.make(tab, *m_model))
        return contributed;
    if (tab != ProjectTab::Overview)
        return laterCard(ProjectTabs::title(tab), laterTabText);
    return buildOverview();
}

QWidget* ProjectDetailView::buildOverview()
{
    auto* overview = new QWidget;
    auto* column = new QVBoxLayout(overview);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(stackSpacing);
    ProjectDetailModel* model = m_model;

    // The brief and its materials; the screen's model stores and saves them, and keeps what
    // the owner left in their editor and field across tab changes.
    m_briefModel = new ProjectBriefModel(
        [model](ProjectOverview edited) { return model->saveOverview(std::move(edited)); },
        [model] { return model->retryOverview(); }, model->overviewDrafts(), overview);
    ProjectMaterialsModel::Host host;
    host.addLink = [model](QString link) { return model->addOverviewLink(std::move(link)); };
    host.upload = [model](QList<QUrl> files) { return model->uploadOverviewFiles(std::move(files)); };
    host.openMaterials = [model] { model->setTab(ProjectTab::Materials); };
    m_materialsModel = new ProjectMaterialsModel(std::move(host), model->overviewDrafts(), overview);
    m_materialsModel->setSidePanel(model->sidePanel());
    m_overview = new ProjectOverviewView(*m_briefModel, *m_materialsModel);
    column->addWidget(m_overview);

    auto* health = new ProjectHealthModel(model->slug(), model->reads().health, overview);
    m_healthCard = new ProjectHealthCard(*health);
    column->addWidget(m_healthCard);

    auto* busy = new ProjectDashboardCard(QStringLiteral("Who is busy"), QStringLiteral("waveform.path.ecg"));
    auto* activity = new FleetActivityModel(model->slug(), ProjectMemberNames::byAgentID(model->members()),
                                            model->reads().activity, overview);
    m_activityPanel = new FleetActivityPanel(*activity);
    busy->addContent(m_activityPanel);
    column->addWidget(busy);

    m_attentionCard = new ProjectAttentionCard(*model);
    column->addWidget(m_attentionCard);
    m_goalsCard = new ProjectGoalsSummaryCard(*model);
    m_tasksCard = new ProjectTasksSummaryCard(*model);
    column->addWidget(new SummaryPair(m_goalsCard, m_tasksCard));

    auto* feed = new ProjectDashboardCard(QStringLiteral("Activity"), QStringLiteral("clock.arrow.circlepath"));
    m_feedView = new ProjectActivityFeedView(model->feed());
    feed->addContent(m_feedView);
    column->addWidget(feed);

    connect(model, &ProjectDetailModel::memoryChanged, overview, [this] { syncOverview(); });
    connect(model, &ProjectDetailModel::projectChanged, overview, [this] { syncOverview(); });
    syncOverview();
    return overview;
}

void ProjectDetailView::syncOverview()
{
    if (!m_briefModel)
        return;
    m_briefModel->setOverview(m_model->overview());
    m_briefModel->setReady(m_model->overviewReady());
    m_briefModel->setLoadFailed(m_model->overviewLoadFailed());
    m_materialsModel->setFiles(m_model->files());
    m_activityPanel->model().setNames(ProjectMemberNames::byAgentID(m_model->members()));
}

void ProjectDetailView::overviewCameOnScreen()
{
    // The cards read once the project is on screen, not behind the first load's spinner.
    if (!m_healthCard || !isVisible() || m_model->screen() != ProjectDetailModel::Screen::Project)
        return;
    m_healthCard->cameOnScreen();
    m_activityPanel->cameOnScreen();
}

QWidget* ProjectDetailView::currentPage() const
{
    return m_pages->currentWidget();
}

QWidget* ProjectDetailView::page(ProjectDetailModel::Screen screen) const
{
    switch (screen) {
    case ProjectDetailModel::Screen::Loading:
        return m_loadingPage;
    case ProjectDetailModel::Screen::Project:
        return m_projectPage;
    case ProjectDetailModel::Screen::NotFound:
        return m_notFoundPage;
    case ProjectDetailModel::Screen::Failed:
        return m_failedPage;
    }
    return nullptr;
}

int ProjectDetailView::contentWidth() const
{
    return m_stack->width();
}

void ProjectDetailView::syncScreen()
{
    m_failureText->setText(m_model->loadFailure());
    m_pages->setCurrentWidget(page(m_model->screen()));
    overviewCameOnScreen();
}

void ProjectDetailView::syncTab()
{
    const ProjectTab tab = m_model->tab();
    auto* stack = static_cast<QVBoxLayout*>(m_stack->layout());
    if (m_tabView) {
        m_tabView->hide();
        m_tabView->deleteLater();
    }
    m_tabView = buildTabView(tab);
    stack->insertWidget(0, m_tabView);
    m_contentLayout->setTab(tab);
    m_scroll->verticalScrollBar()->setValue(0);
    overviewCameOnScreen();
}

void ProjectDetailView::syncMessages()
{
    m_errorLine->setText(m_model->error());
    m_errorLine->setVisible(!m_model->error().isEmpty());
    const QString warning = m_model->statusWarning();
    m_warningLine->setText(warning);
    m_warningLine->setVisible(!warning.isEmpty());
}

void ProjectDetailView::syncAddMemberSheet()
{
    ProjectPeopleModel& people = m_model->people();
    if (!people.addExistingVisible()) {
        if (m_addMemberSheet)
            m_addMemberSheet->close();
        return;
    }
    if (m_addMemberSheet)
        return;
    auto* sheet = new ProjectAddMemberSheet(people.makeAddMemberSheet(), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_addMemberSheet = sheet;
    connect(sheet, &QDialog::finished, this, [this] {
        m_addMemberSheet = nullptr; // the next add opens a fresh sheet
        m_model->people().setAddExistingVisible(false);
    });
    sheet->open();
}

void ProjectDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->start();
    overviewCameOnScreen();
}

void ProjectDetailView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
