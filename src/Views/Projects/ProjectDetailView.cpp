/*
 * Shows one project as a stack of four pages (loading, project, not found, failed) that follows a
 * shared ProjectDetailModel. The model's signals lead to sync methods, which choose the page, swap
 * the tab's view in the scrolled column, fill the two message lines and open or close the
 * add-member sheet. They read the model's present state and take nothing from the signal, so the
 * constructor can call them directly for the first state. Loading starts when the view is first
 * shown and is stopped by the destructor, while the model itself may live on with its other
 * holders.
 */
#include "Views/Projects/ProjectDetailView.h"

#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "ViewModels/Projects/ProjectOverviewTabModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"
#include "Views/Projects/ProjectAddMemberSheet.h"
#include "Views/Projects/ProjectContentLayout.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectOverviewTab.h"
#include "Views/Projects/ProjectScreenTabs.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/ScrollIntoView.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int stackSpacing = 16;
constexpr int stackPadding = 20;

// A column of texts centred on the page.
QWidget* centredColumn(QVBoxLayout*& column)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(32, 32, 32, 32);
    // Equal stretches above and below keep the column in the middle of the page's height.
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

} // namespace

namespace {

// Every tab the screen shows: its own, then those of `tabs`.
ProjectTabRegistry withScreenTabs(ProjectTabRegistry tabs)
{
    ProjectTabRegistry all;
    addProjectScreenTabs(all);
    all.append(tabs);
    return all;
}

ProjectDetailModel::Services makingTabModels(ProjectDetailModel::Services environment, const ProjectTabRegistry& tabs)
{
    // A tab's view is handed the model that tabModel returns for it, so both have to come from the
    // same set of tabs.
    environment.makeTabModel = tabs.modelMaker();
    return environment;
}

} // namespace

// `tabs` is copied into both withScreenTabs calls, once for the models and once for the views.
// Moving it into either could leave the other without those tabs, as the order in which arguments
// are evaluated is not fixed.
ProjectDetailView::ProjectDetailView(QString slug, DirectoryNavigation& navigation,
                                     ProjectDetailModel::Services environment, ProjectTabRegistry tabs, QWidget* parent)
    : ProjectDetailView(std::make_shared<ProjectDetailModel>(std::move(slug), navigation.directory(), navigation,
                                                             makingTabModels(std::move(environment), withScreenTabs(tabs))),
                        withScreenTabs(tabs), parent)
{
}

// Takes `tabs` as complete: the screen's own tabs are not added here, unlike in the constructor
// above.
ProjectDetailView::ProjectDetailView(std::shared_ptr<ProjectDetailModel> model, ProjectTabRegistry tabs,
                                     QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_tabs(std::move(tabs))
{
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole
    // rectangle.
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

    ProjectDetailModel* shown = m_model.get();
    connect(shown, &ProjectDetailModel::screenChanged, this, &ProjectDetailView::syncScreen);
    connect(shown, &ProjectDetailModel::tabChanged, this, &ProjectDetailView::syncTab);
    connect(shown, &ProjectDetailModel::messagesChanged, this, &ProjectDetailView::syncMessages);
    connect(&shown->people(), &ProjectPeopleModel::addExistingVisibleChanged, this,
            &ProjectDetailView::syncAddMemberSheet);
    // The signals tell only of later changes, so the first state is read here. The pages must be
    // built by now: syncScreen writes to m_failureText, and syncTab works on m_stack and m_scroll.
    syncScreen();
    syncTab();
    syncMessages();
}

// The model stays (its store keeps it, with what its writes still await); its loads end with
// the screen, and the tab's place is kept for its next showing.
ProjectDetailView::~ProjectDetailView()
{
    // An open sheet goes with the screen; what it sent still reaches the directory.
    disconnect(m_model.get(), nullptr, this, nullptr);
    disconnect(&m_model->people(), nullptr, this, nullptr);
    // With the sheet's finished signal cut off, its handler no longer lowers the model's flag, so
    // that is done here. The model can outlive this view, and a flag left raised would claim a
    // sheet that is gone.
    if (m_addMemberSheet) {
        disconnect(m_addMemberSheet, nullptr, this, nullptr);
        delete m_addMemberSheet;
        m_model->people().setAddExistingVisible(false);
    }
    // Deleted here because members are destroyed before QWidget deletes its children: left to that
    // step, the tab's view would go after m_model had been released.
    delete m_tabView;
    m_tabView = nullptr;
    // A tab left just before the screen went reads its models as it goes: it goes before them.
    for (const QPointer<QWidget>& leaving : std::as_const(m_leavingTabViews))
        delete leaving.data();
    // stop answers the start in showEvent, so a view that was never shown leaves the shared model
    // alone.
    if (m_appeared)
        m_model->stop();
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
    // The hidden bar still keeps the range and the value, which the handler below and syncTab rely
    // on.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Stores the place for the tab on show. Moves made while the tabs swap, while a place is being
    // restored or while the screen is hidden come from layout, not the owner, and would overwrite
    // the kept place.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        if (!m_restoringScroll && m_shownTab && isVisible())
            m_model->setTabScroll(*m_shownTab, offset);
    });
    auto* area = new QWidget;
    m_contentLayout = new ProjectContentLayout(area);
    m_stack = new QWidget;
    auto* stack = new QVBoxLayout(m_stack);
    // No side margins here: ProjectContentLayout sets the column's width and centres it.
    stack->setContentsMargins(0, stackPadding, 0, stackPadding);
    stack->setSpacing(stackSpacing);
    m_errorLine = new ThemedLabel({}, AppFonts::inter(12), Theme::danger);
    m_errorLine->setWordWrap(true);
    // Under the tab's last card, often below the screen's edge: it comes into view when it appears.
    ScrollIntoView::whenShown(*m_errorLine);
    // The two message lines are the stack's only items for now; syncTab inserts the tab's view at
    // index 0, which keeps them below it.
    stack->addWidget(m_errorLine);
    m_warningLine = new ThemedLabel({}, AppFonts::inter(12), Theme::warning);
    m_warningLine->setWordWrap(true);
    stack->addWidget(m_warningLine);
    m_contentLayout->addWidget(m_stack);
    m_scroll->setWidget(area);
    // The scroll area turns its own filling on; the page fills itself with the screen's
    // background instead (eventFilter), which follows the appearance.
    area->setAutoFillBackground(false);
    // Nothing clears this widget before it paints, so the event filter must fill every exposed
    // part.
    area->setAttribute(Qt::WA_OpaquePaintEvent);
    area->installEventFilter(this);
    m_scrolledPage = area;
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
    // The stretch of 10 against 1 on each side gives the text most of the row until it reaches its
    // maximum of 460; the sides then share the rest equally and keep it centred.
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
    // A tab with no entry, and one whose entry returns null, both fall through to the note card,
    // so syncTab has a view to insert.
    if (const ProjectTabRegistry::Entry* entry = m_tabs.find(tab))
        if (QWidget* made = entry->view(*m_model, m_model->tabModel(tab)))
            return made;
    return laterCard(ProjectTabs::title(tab), laterTabText);
}

// Null while another tab is on show, and so are the accessors below that go through it. What they
// return belongs to the current tab's view, so ask again after a tab change instead of keeping the
// pointer.
ProjectOverviewTab* ProjectDetailView::overviewTab() const
{
    return qobject_cast<ProjectOverviewTab*>(m_tabView);
}

ProjectActivityFeedView* ProjectDetailView::activityFeed() const
{
    return overviewTab() ? overviewTab()->activityFeed() : nullptr;
}

ProjectOverviewView* ProjectDetailView::briefEditor() const
{
    return overviewTab() ? overviewTab()->briefEditor() : nullptr;
}

ProjectBriefModel* ProjectDetailView::briefModel() const
{
    return overviewTab() ? &overviewTab()->model().brief() : nullptr;
}

ProjectMaterialsModel* ProjectDetailView::materialsModel() const
{
    return overviewTab() ? &overviewTab()->model().materials() : nullptr;
}

ProjectHealthCard* ProjectDetailView::healthCard() const
{
    return overviewTab() ? overviewTab()->healthCard() : nullptr;
}

FleetActivityPanel* ProjectDetailView::activityPanel() const
{
    return overviewTab() ? overviewTab()->activityPanel() : nullptr;
}

ProjectAttentionCard* ProjectDetailView::attentionCard() const
{
    return overviewTab() ? overviewTab()->attentionCard() : nullptr;
}

ProjectGoalsSummaryCard* ProjectDetailView::goalsCard() const
{
    return overviewTab() ? overviewTab()->goalsCard() : nullptr;
}

ProjectTasksSummaryCard* ProjectDetailView::tasksCard() const
{
    return overviewTab() ? overviewTab()->tasksCard() : nullptr;
}

// Three things must hold: the overview is the current tab, the view is visible and the project
// page is chosen. They can come true in any order, so showEvent, syncScreen and syncTab each call
// this, and the last one to happen gets through. cameOnScreen can therefore be called more than
// once on the same tab.
void ProjectDetailView::overviewCameOnScreen()
{
    // The cards read once the project is on screen, not behind the first load's spinner.
    ProjectOverviewTab* overview = overviewTab();
    if (!overview || !isVisible() || m_model->screen() != ProjectDetailModel::Screen::Project)
        return;
    overview->cameOnScreen();
}

QWidget* ProjectDetailView::currentPage() const
{
    return m_pages->currentWidget();
}

QWidget* ProjectDetailView::page(ProjectDetailModel::Screen screen) const
{
    // There is no default case, so a compiler that checks enum switches can point out a Screen
    // value without a page.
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
    // The width the content layout gave the column, which can be less than that of the scroll
    // area.
    return m_stack->width();
}

void ProjectDetailView::syncScreen()
{
    // Set before the page changes, so the failed page comes up with its present reason.
    m_failureText->setText(m_model->loadFailure());
    m_pages->setCurrentWidget(page(m_model->screen()));
    overviewCameOnScreen();
}

void ProjectDetailView::syncTab()
{
    const ProjectTab tab = m_model->tab();
    auto* stack = static_cast<QVBoxLayout*>(m_stack->layout());
    // A repeated signal for the tab on show keeps its view, with whatever state it holds. On the
    // first call there is no view yet, so one is built.
    if (m_shownTab == tab && m_tabView)
        return;
    // The page's place is the model's as the owner scrolls it; not while the tabs swap.
    m_restoringScroll = true;
    // The change of tab may have started in a handler inside the old view, so it is deleted later,
    // once control is back in the event loop. Hiding it takes it out of the layout at once.
    if (m_tabView) {
        m_tabView->hide();
        m_tabView->deleteLater();
        // Drops the views that have gone since, so the list does not grow with each swap. Those
        // that remain are there for the destructor, which may run before their deferred deletion.
        m_leavingTabViews.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
        m_leavingTabViews.append(m_tabView);
    }
    m_shownTab = tab;
    m_tabView = buildTabView(tab);
    stack->insertWidget(0, m_tabView);
    // Set before the place is restored, since the column's width decides how its text wraps and so
    // how far the page can scroll.
    m_contentLayout->setTab(tab);
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // m_restoringScroll is up here, so this 0 is not stored as the new tab's place and the offset
    // read next is still the one it was left at.
    bar->setValue(0);
    const int offset = m_model->tabScroll(tab);
    // With an offset of 0 there is nothing to restore, and the owner's scrolling is stored again
    // at once.
    m_restoringScroll = offset > 0;
    // Scrolled back where the tab was left as its content is laid out, until the owner scrolls.
    // The content may grow and shrink a few times meanwhile (the last tab's view leaving, rows
    // made in rounds): each new range puts the page back where it was.
    if (m_restoringScroll) {
        // `done` has to cut connections that are made only after it, so it shares the list with
        // this function and finds them there when it runs.
        auto restoring = std::make_shared<QList<QMetaObject::Connection>>();
        const auto done = [this, restoring] {
            m_restoringScroll = false;
            for (const QMetaObject::Connection& connection : std::as_const(*restoring))
                QObject::disconnect(connection);
        };
        // The tab's view is the context object, so both connections end with it even if the owner
        // never scrolls.
        restoring->append(connect(bar, &QScrollBar::rangeChanged, m_tabView,
                                  [bar, offset](int, int maximum) { bar->setValue(std::min(offset, maximum)); }));
        // actionTriggered comes from slider actions such as a step or a drag, not from setValue,
        // so restoring does not end itself. It is sent before the value changes, so the owner's
        // first move is already stored.
        restoring->append(connect(bar, &QScrollBar::actionTriggered, m_tabView, done));
        // With an offset of 600 and a maximum of 250 so far, the page goes to 250; when the range
        // grows to 900, the handler above takes it to 600.
        bar->setValue(std::min(offset, bar->maximum()));
    }
    overviewCameOnScreen();
}

void ProjectDetailView::syncMessages()
{
    m_errorLine->setText(m_model->error());
    // An empty line is hidden, not just blank, so it takes no height or spacing in the stack.
    m_errorLine->setVisible(!m_model->error().isEmpty());
    const QString warning = m_model->statusWarning();
    m_warningLine->setText(warning);
    m_warningLine->setVisible(!warning.isEmpty());
}

void ProjectDetailView::syncAddMemberSheet()
{
    ProjectPeopleModel& people = m_model->people();
    // The model's flag decides: lowered, it closes an open sheet; raised, it opens one unless one
    // is open already.
    if (!people.addExistingVisible()) {
        if (m_addMemberSheet)
            m_addMemberSheet->close();
        return;
    }
    if (m_addMemberSheet)
        return;
    // Parented to the window and not to this view, so the destructor has to delete an open sheet
    // itself.
    auto* sheet = new ProjectAddMemberSheet(people.makeAddMemberSheet(), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_addMemberSheet = sheet;
    connect(sheet, &QDialog::finished, this, [this] {
        m_addMemberSheet = nullptr; // the next add opens a fresh sheet
        // The pointer is cleared first because lowering the flag can bring control back into
        // syncAddMemberSheet, which would otherwise close a sheet that is already finishing.
        m_model->people().setAddExistingVisible(false);
    });
    // open returns at once, so the outcome arrives through the finished handler above.
    sheet->open();
}

void ProjectDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // exchange returns the old value, so start runs on the first show only; later shows go
    // straight to the overview's check.
    if (!std::exchange(m_appeared, true))
        m_model->start();
    overviewCameOnScreen();
}

void ProjectDetailView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}

bool ProjectDetailView::eventFilter(QObject* watched, QEvent* event)
{
    // An event filter sees the paint event before the widget does, so the background is down
    // before anything else is drawn there.
    if (watched == m_scrolledPage && event->type() == QEvent::Paint) {
        const auto* paint = static_cast<QPaintEvent*>(event);
        QPainter(m_scrolledPage).fillRect(paint->rect(), Theme::bg.on(m_scrolledPage));
        // Returning false lets the widget go on to handle its own paint event.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
