#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "ShownWidget.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "ViewModels/Projects/ProjectBriefModel.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Artifacts/ArtifactTypeChip.h"
#include "Views/Artifacts/ArtifactTypeChips.h"
#include "Views/Contacts/ProjectInboxTab.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Memory/ProjectKnowledgeBaseSection.h"
#include "Views/Memory/ProjectMemoryPanel.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Projects/ProjectActivityFeedView.h"
#include "Views/Projects/ProjectArtifactRow.h"
#include "Views/Projects/ProjectArtifactsPanel.h"
#include "Views/Projects/ProjectAttentionCard.h"
#include "Views/Projects/ProjectAttentionRow.h"
#include "Views/Projects/ProjectBriefCard.h"
#include "Views/Projects/ProjectBriefEditorField.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectEventRow.h"
#include "Views/Projects/ProjectEventRows.h"
#include "Views/Projects/ProjectGoalsSummaryCard.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectHealthCard.h"
#include "Views/Projects/ProjectMaterialsCard.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectOverviewTab.h"
#include "Views/Projects/ProjectOverviewView.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectSettingsTab.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Projects/ProjectTasksSummaryCard.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/TokenLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");

using Window = ProjectWorkspaceWindow;

QStringList pillTitles(const ProjectTabBar& bar)
{
    QStringList titles;
    for (ProjectTab tab : ProjectTabs::all())
        titles << bar.pill(tab)->title();
    return titles;
}

// A tab whose list the owner narrows by what they type (and, on the shelf, a kind they pick).
enum class Narrowed { artifactShelf, memorySearch };

// Eleven delivered artifacts, enough for the shelf to offer its name filter.
std::string elevenArtifacts()
{
    QJsonArray items;
    const QStringList names{QStringLiteral("Glaze chart"),     QStringLiteral("Glaze notes"),  QStringLiteral("Kiln log"),
                            QStringLiteral("Price list"),      QStringLiteral("Stock levels"), QStringLiteral("Terms of sale"),
                            QStringLiteral("Returns policy"),  QStringLiteral("Glaze recipes"), QStringLiteral("Mug photos"),
                            QStringLiteral("Shipping costs"),  QStringLiteral("Order form")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Every third a sheet, the rest PDFs.
        const QString file = QStringLiteral("https://files.example.com/a%1.%2").arg(i).arg(i % 3 ? "pdf" : "xlsx");
        items.append(QJsonObject{{QStringLiteral("url"), file}, {QStringLiteral("name"), names.at(i)},
                                 {QStringLiteral("kind"), QStringLiteral("document")}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("artifacts"), items}}).toJson(QJsonDocument::Compact).toStdString();
}

ProjectArtifactsPanel* shelfOf(ProjectDetailView* screen)
{
    auto* tab = qobject_cast<ProjectMaterialsTab*>(screen->tabView());
    if (!tab || !QTest::qWaitFor([&] { return !tab->shelf()->model().loading(); }, 5000))
        return nullptr;
    return tab->shelf();
}

ProjectKnowledgeBaseSection* sourcesOf(ProjectDetailView* screen)
{
    auto* panel = qobject_cast<ProjectMemoryPanel*>(screen->tabView());
    return panel ? panel->knowledgeSection() : nullptr;
}

// The tab's view, once it shows its list; null when it does not.
QWidget* narrowedTab(ProjectDetailView* screen, Narrowed tab)
{
    if (tab == Narrowed::artifactShelf)
        return shelfOf(screen);
    return sourcesOf(screen);
}

// The field the owner types into to narrow the list.
QLineEdit* narrowingField(QWidget* view, Narrowed tab)
{
    if (tab == Narrowed::artifactShelf)
        return static_cast<ProjectArtifactsPanel*>(view)->filterField();
    return static_cast<ProjectKnowledgeBaseSection*>(view)->searchField();
}

// What the list shows, top to bottom.
QStringList listed(QWidget* view, Narrowed tab)
{
    QStringList out;
    if (tab == Narrowed::artifactShelf) {
        for (const ProjectArtifactRow* row : static_cast<ProjectArtifactsPanel*>(view)->rows())
            out.append(row->artifact().displayName());
    } else {
        for (const QWidget* row : static_cast<ProjectKnowledgeBaseSection*>(view)->rowViews())
            out.append(row->property("rowId").toString());
    }
    return out;
}

// The overview after another tab and back; whether it came.
bool chooseOverviewAgain(ProjectDetailView* screen)
{
    QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !screen->briefEditor(); }, 5000))
        return false;
    QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
    return screen->briefEditor() != nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Narrowed)

// The project screen in the main window, over the stand-in service: opened from the sidebar,
// its states, its tab bar, its activity feed, and another project chosen while it loads.
class TestProjectDetailView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectDetailView")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    // The busy project opens on its overview: its name, twelve tabs with the counts of what
    // waits for the owner, and its newest activity, older pages one "Show earlier" away.
    void theBusyProjectOpens()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QCOMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Loading));
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Project));
        QCOMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Ceramics webshop"));
        QVERIFY(!screen->header()->archivedPill()->isVisible());
        QVERIFY(!screen->warningLine()->isVisible());
        QVERIFY(!screen->errorLine()->isVisible());

        ProjectTabBar& bar = *screen->tabBar();
        QCOMPARE(pillTitles(bar), (QStringList{"Overview", "Goals", "Strategy", "Metrics", "Knowledge", "Inbox",
                                               "Contacts", "Tasks", "People", "Materials", "Memory", "Settings"}));
        QVERIFY(bar.pill(ProjectTab::Overview)->isActive());
        // Two backlog tasks nobody has; three goals the service says need attention.
        QCOMPARE(bar.pill(ProjectTab::Tasks)->badge(), 2);
        QCOMPARE(bar.pill(ProjectTab::Tasks)->accessibleName(), QStringLiteral("Tasks, 2 need you"));
        QCOMPARE(bar.pill(ProjectTab::Goals)->badge(), 3);
        QCOMPARE(bar.pill(ProjectTab::People)->accessibleName(), QStringLiteral("People"));

        // The feed's newest page, and the next one appended below it on request.
        ProjectActivityFeedView* feed = screen->activityFeed();
        QVERIFY(feed);
        QCOMPARE(feed->rows()->count(), 15);
        QVERIFY(!feed->placeholder()->isVisible());
        QVERIFY(feed->showEarlierButton()->isVisible());
        QTest::mouseClick(feed->showEarlierButton(), Qt::LeftButton);
        QTRY_COMPARE(feed->rows()->count(), 25);
        const auto pages = w.f.server.requests("GET", "/api/v2/projects/ceramics-webshop/events");
        QCOMPARE(pages.back().rawQuery(), std::string("before=1874201338600000011"));
        QVERIFY(!feed->showEarlierButton()->isVisible());
        // The newest row reads as the seed wrote it: its title, the detail that adds to it, a date.
        // The feed's rows are made as they come near the page's viewport.
        screen->contentScroll()->ensureWidgetVisible(feed->rows());
        QTRY_VERIFY(!feed->rows()->liveRows().isEmpty());
        const ProjectEventRow::Layout& newest = feed->rows()->liveRows().first()->layout();
        QCOMPARE(newest.title.texts.join(' '), QStringLiteral("Delivered two posts for review"));
        QCOMPARE(newest.detail.texts.join(' '), QStringLiteral("Glaze stories #5 and #6 wait for your review."));
        QCOMPARE(newest.symbol, QStringLiteral("checkmark.circle"));
        QCOMPARE(newest.time.texts.value(0), QLocale::system().toString(QDateTime(QDate(2025, 3, 14), QTime(4, 0), QTimeZone::utc())
                                                              .toLocalTime(),
                                                          QStringLiteral("d MMM")));

        // The directory heard the roster.
        QCOMPARE(w.directory().directory().projectRosters().value(webshop).size(), 2);
    }

    // A pill selects its tab from anywhere in it, and the content keeps to the tab's width.
    void tabsAndTheirWidths()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        const int offered = screen->contentScroll()->viewport()->width();
        QTRY_COMPARE(screen->contentWidth(), ProjectTabs::contentWidth(ProjectTab::Overview, offered));

        ProjectTabPill* tasks = screen->tabBar()->pill(ProjectTab::Tasks);
        QTest::mouseClick(tasks, Qt::LeftButton, {}, QPoint(2, 2)); // in the padding
        QCOMPARE(screen->model().tab(), ProjectTab::Tasks);
        QVERIFY(tasks->isActive());
        QVERIFY(!screen->tabBar()->pill(ProjectTab::Overview)->isActive());
        QVERIFY(!screen->activityFeed());
        auto* card = qobject_cast<ProjectSectionCard*>(screen->tabView());
        QVERIFY(card);
        QCOMPARE(card->title(), ProjectTaskBoardModel::title);
        QVERIFY(card->findChild<ProjectTaskBoardView*>());
        QTRY_COMPARE(screen->contentWidth(), ProjectTabs::contentWidth(ProjectTab::Tasks, offered));

        // Every tab is contributed now: the Inbox shows the project's inbox, not the stand-in card.
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Inbox), Qt::LeftButton);
        QVERIFY(qobject_cast<ProjectInboxTab*>(screen->tabView()));
        QVERIFY(!qobject_cast<ProjectSectionCard*>(screen->tabView()));

        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Settings), Qt::LeftButton);
        QTRY_COMPARE(screen->contentWidth(), ProjectTabs::contentWidth(ProjectTab::Settings, offered));
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        QVERIFY(screen->activityFeed());
        QCOMPARE(screen->activityFeed()->rows()->count(), 15);
    }

    // The Goals tab frames the goal views still to come and says so; reading the goals again
    // (what those views will ask after a change) asks the service for them and restarts the
    // feed. The Settings tab's stand-in says where its settings will be.
    void theGoalsAndSettingsTabs()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Goals), Qt::LeftButton);
        auto* goals = qobject_cast<ProjectGoalsTab*>(screen->tabView());
        QVERIFY(goals);
        // The tab shows the goals the screen read; it reads none itself.
        const size_t goalReads = w.requests("GET", "/api/v2/projects/ceramics-webshop/goals");
        ProjectGoalsModel* tree = goals->goalsView()->model();
        QCOMPARE(tree->goals(), screen->model().goals());
        QCOMPARE(tree->summary(), screen->model().goalsSummary());
        QCOMPARE(tree->slug(), QStringLiteral("ceramics-webshop"));
        QTRY_VERIFY(!goals->goalsView()->cards().isEmpty());
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/goals"), goalReads);
        // The screen's reload reads the goals and the feed again, and the tab follows it.
        const size_t feedReads = w.requests("GET", "/api/v2/projects/ceramics-webshop/events");
        QList<ProjectGoal> fewer = screen->model().goals();
        fewer.removeLast();
        tree->setGoals(fewer);
        runTask(screen->model().reloadGoals());
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/goals"), goalReads + 1);
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/events"), feedReads + 1);
        QCOMPARE(screen->model().goals().size(), 5);
        QCOMPARE(tree->goals(), screen->model().goals());

        // The Settings tab is the project's own form, filled from its record.
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Settings), Qt::LeftButton);
        auto* settings = qobject_cast<ProjectSettingsTab*>(screen->tabView());
        QVERIFY(settings);
        QCOMPARE(settings->model().form().label, screen->model().project()->label);
    }

    // A project the service does not know is "not found"; one it could not read says why and
    // offers Retry, which opens it.
    void missingAndUnreadableProjects()
    {
        Window w;
        QTRY_VERIFY(w.main());
        w.directory().navigation().setTab(SidebarTab::Projects);
        w.directory().navigation().setSelectedProjectSlug(QStringLiteral("old-shop"));
        w.main()->syncDetailNow();
        ProjectDetailView* screen = w.screen();
        QVERIFY(screen);
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::NotFound));
        QStringList texts;
        for (ThemedLabel* label : screen->currentPage()->findChildren<ThemedLabel*>())
            texts << label->text();
        QCOMPARE(texts, (QStringList{"Project not found", "It may have been deleted."}));

        QVERIFY(w.openFromSidebar(QStringLiteral("autumn-catalogue")));
        screen = w.screen();
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Failed));
        QCOMPARE(screen->failureText()->text(),
                 QStringLiteral("This project is being moved to a new server. Try again in a moment."));
        QVERIFY(screen->retryButton()->isVisible());
        QCOMPARE(w.requests("GET", "/api/v2/projects/autumn-catalogue/files"), size_t(0));
        QTest::mouseClick(screen->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Project));
        QCOMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Autumn catalogue"));
        QVERIFY(screen->model().memoryLoaded());
        QCOMPARE(screen->tabBar()->pill(ProjectTab::Tasks)->badge(), 2);
        QCOMPARE(screen->activityFeed()->rows()->count(), 3);
    }

    // The busy project's overview: its health, who is busy, what waits for the owner and the
    // goal and task summaries, each leading to the tab where the owner acts.
    void theBusyOverview()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);

        ProjectHealthCard* health = screen->healthCard();
        QTRY_VERIFY(health->isVisible());
        QCOMPARE(health->figureTexts(), (QStringList{"4 running", "1 achieved", "4 open tasks"}));
        QCOMPARE(health->ceilingLabel()->text(), QStringLiteral("of \u25C6 240,000"));
        QCOMPARE(health->stateLabel()->text(), QStringLiteral("near the ceiling"));
        QVERIFY(health->lastResultBlock()->isVisible());
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/health"), size_t(1));

        FleetActivityPanel* busy = screen->activityPanel();
        QTRY_VERIFY(!busy->rowTexts().isEmpty());
        QVERIFY(!busy->spinner()->isVisible());
        QVERIFY(busy->rowTexts().join('\n').contains(QStringLiteral("working \u2014 Write product descriptions for the new mug series")));

        ProjectAttentionCard* attention = screen->attentionCard();
        QVERIFY(attention->isVisible());
        QCOMPARE(attention->rows().size(), 2);
        QCOMPARE(attention->rows().at(0)->body(), QStringLiteral("Publish two blog posts a week"));
        QCOMPARE(attention->rows().at(0)->actionText(), QStringLiteral("Content \u00B7 decide \u2192"));
        QCOMPARE(attention->rows().at(0)->accessibleName(), QStringLiteral("Review goal: Publish two blog posts a week"));
        QCOMPARE(attention->rows().at(1)->body(),
                 QStringLiteral("2 tasks have no assignee \u2014 nobody will start them until you choose owners."));

        ProjectGoalsSummaryCard* goals = screen->goalsCard();
        QCOMPARE(goals->headline()->text(), QStringLiteral("5 goals \u00B7 3 need you"));
        QCOMPARE(goals->openButton()->text(), QStringLiteral("View all"));
        QVERIFY(!goals->emptyLabel()->isVisible());
        QCOMPARE(goals->rows().size(), 5);
        ProjectTasksSummaryCard* tasks = screen->tasksCard();
        QCOMPARE(tasks->countLabel()->text(), QStringLiteral("6 on the board"));
        QCOMPARE(tasks->rowTexts().size(), 4);
        QCOMPARE(tasks->rowTexts().at(2), (QStringList{"backlog", "Photograph the autumn glaze samples", "Nobody yet"}));

        // A goal row opens the Goals tab; back on the overview, the task row opens Tasks. Each
        // showing of the overview reads the health once more.
        QTest::mouseClick(attention->rows().at(0), Qt::LeftButton);
        QCOMPARE(screen->model().tab(), ProjectTab::Goals);
        // The tab's view comes on screen on the next turn of the event loop and is laid out
        // after: a row is clicked once it is there, as the owner would.
        const auto backToOverview = [screen] {
            screen->model().setTab(ProjectTab::Overview);
            QTRY_VERIFY(screen->overviewTab());
            waitUntilShown(screen->overviewTab());
        };
        backToOverview();
        QTRY_COMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/health"), size_t(2));
        QTest::mouseClick(screen->attentionCard()->rows().at(1), Qt::LeftButton);
        QCOMPARE(screen->model().tab(), ProjectTab::Tasks);
        backToOverview();
        QTest::mouseClick(screen->goalsCard()->rows().at(3), Qt::LeftButton);
        QCOMPARE(screen->model().tab(), ProjectTab::Goals);
    }

    // A save whose profile the service refuses keeps the owner's text in the open editor and
    // names what was not saved; the brief it took is shown.
    void aSaveThatFailsHalfWay()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(QStringLiteral("wholesale-partners")));
        ProjectDetailView* screen = w.screen();
        QTRY_VERIFY(screen->model().overviewReady());
        ProjectBriefModel* brief = screen->briefModel();
        QVERIFY(brief->canEdit());
        brief->startEditing();
        brief->setDraftText(&ProjectOverview::description, QStringLiteral("Ten design shops stock the mug series."));
        brief->setDraftText(&ProjectOverview::productAudience, QStringLiteral("Design shops in Berlin and Hamburg"));
        runTask(brief->save());
        QCOMPARE(brief->error(), ProjectDetailModel::contextFailedText);
        QVERIFY(brief->isEditing());
        QCOMPARE(brief->draft().productAudience, QStringLiteral("Design shops in Berlin and Hamburg"));
        QCOMPARE(brief->draft().description, QStringLiteral("Ten design shops stock the mug series."));
        QCOMPARE(screen->errorLine()->text(), ProjectDetailModel::contextFailedText);
        QVERIFY(screen->errorLine()->isVisible());
        QCOMPARE(brief->overview().description, QStringLiteral("Ten design shops stock the mug series."));
        QCOMPARE(brief->overview().productAudience, QString());
        // The sidebar's copy has the brief the service took.
        QCOMPARE(screen->model().headerProject()->brief, QStringLiteral("Ten design shops stock the mug series."));
    }

    // The brief's editor left open with text typed, and a link typed into the materials card,
    // are there again after another tab and back (the overview's views are made anew each time
    // it is chosen, over the screen's kept models); nothing is saved or added meanwhile.
    void theOverviewComesBackAsItWasLeft()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_VERIFY(screen->model().overviewReady());
        ProjectBriefCard* brief = screen->briefEditor()->briefCard();
        // Pressed once it is laid out where the owner sees it.
        QTRY_VERIFY(brief->editButton()->isVisible() && !brief->editButton()->rect().isEmpty());
        QTest::mouseClick(brief->editButton(), Qt::LeftButton);
        QVERIFY(brief->model().isEditing());
        ComposerField* audience = brief->editorFields().at(1)->field();
        audience->setFocus();
        audience->moveCursor(QTextCursor::End);
        QTest::keyClicks(audience, QStringLiteral(" and tea rooms"));
        const QString typed = audience->toPlainText();
        QVERIFY(typed.endsWith(QLatin1String(" and tea rooms")));
        const QString link = QStringLiteral("https://glaze-notes.example.com/tenmoku");
        QTest::keyClicks(screen->briefEditor()->materialsCard()->linkField(), link);

        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Memory), Qt::LeftButton);
        QTRY_VERIFY(!screen->briefEditor());
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        QVERIFY(screen->briefEditor());
        brief = screen->briefEditor()->briefCard();
        QVERIFY(brief->model().isEditing());
        QTRY_VERIFY(brief->saveButton()->isVisible());
        QCOMPARE(brief->editorFields().at(1)->field()->toPlainText(), typed);
        ProjectMaterialsCard* materials = screen->briefEditor()->materialsCard();
        QCOMPARE(materials->linkField()->text(), link);
        QVERIFY(materials->addLinkButton()->isEnabled());
        QCOMPARE(w.requests("PUT", "/api/v2/projects/ceramics-webshop/memory"), size_t(0));
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/files"), size_t(0));
    }

    // A save of the brief on its way when the owner leaves the overview ends in the editor of
    // the overview shown next: it offers no second save meanwhile, and closes once the save
    // went through.
    void aBriefSaveOnItsWayEndsInTheOverviewShownNext()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_VERIFY(screen->model().overviewReady());
        ProjectBriefModel* brief = screen->briefModel();
        brief->startEditing();
        brief->setDraftText(&ProjectOverview::productAudience, QStringLiteral("Tea rooms in Leeds"));
        HeldReply held;
        const std::string memory = "/api/v2/projects/ceramics-webshop/memory";
        w.f.server.handle("PUT", memory, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content(R"({"ok":true})", "application/json");
        });
        auto saving = brief->save();
        QTRY_COMPARE(w.requests("PUT", memory), size_t(1));

        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
        QTRY_VERIFY(!screen->briefEditor());
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        ProjectBriefCard* card = screen->briefEditor()->briefCard();
        QVERIFY(card->model().isSaving());
        QVERIFY(!card->model().canSave());
        QVERIFY(card->model().isEditing());
        held.release();
        runTask(std::move(saving));
        QTRY_VERIFY(!card->model().isSaving());
        QVERIFY(!card->model().isEditing());
        QVERIFY(!card->saveButton()->isVisible());
        QCOMPARE(w.requests("PUT", memory), size_t(1));
    }

    // A link the service refuses keeps its text, and the materials card's error line says it
    // was not added: in the overview that sent it, and just as well in the overview shown while
    // it was on its way; another tab and back keeps both.
    void aRefusedLinkShowsItsRefusalInTheOverviewShownWhenItEnds_data()
    {
        QTest::addColumn<bool>("leaveWhileAdding");
        QTest::newRow("the overview that sent it") << false;
        QTest::newRow("the overview shown meanwhile") << true;
    }
    void aRefusedLinkShowsItsRefusalInTheOverviewShownWhenItEnds()
    {
        QFETCH(bool, leaveWhileAdding);
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_VERIFY(screen->model().overviewReady());
        // An address without a host, which the service refuses.
        const QString link = QStringLiteral("https://");
        QTest::keyClicks(screen->briefEditor()->materialsCard()->linkField(), link);
        HeldReply held;
        LocalServer* server = &w.f.server;
        const std::string files = "/api/v2/projects/ceramics-webshop/files";
        server->handle("POST", files, [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        ProjectMaterialsCard* card = screen->briefEditor()->materialsCard();
        QTRY_VERIFY(card->addLinkButton()->isVisible() && !card->addLinkButton()->rect().isEmpty());
        QTest::mouseClick(card->addLinkButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requests("POST", files), size_t(1));
        if (leaveWhileAdding)
            QVERIFY(chooseOverviewAgain(screen));
        held.release();

        QTRY_COMPARE(screen->briefEditor()->materialsCard()->errorText(), ProjectDetailModel::linkFailedText);
        QCOMPARE(screen->briefEditor()->materialsCard()->linkField()->text(), link);
        QVERIFY(chooseOverviewAgain(screen));
        card = screen->briefEditor()->materialsCard();
        QTRY_COMPARE(card->errorText(), ProjectDetailModel::linkFailedText);
        QCOMPARE(card->linkField()->text(), link);
        QVERIFY(card->addLinkButton()->isEnabled());
        QCOMPARE(w.requests("POST", files), size_t(1));
    }

    // What the owner typed to narrow a tab's list (and the shelf's kind they picked) is there
    // again after another tab and back, and the list shows what it showed before.
    void aListsNarrowingOutlivesAChangeOfTab_data()
    {
        QTest::addColumn<Narrowed>("narrowed");
        QTest::newRow("the artifact shelf") << Narrowed::artifactShelf;
        QTest::newRow("the Memory tab's search") << Narrowed::memorySearch;
    }
    void aListsNarrowingOutlivesAChangeOfTab()
    {
        QFETCH(Narrowed, narrowed);
        const ProjectTab tab = narrowed == Narrowed::artifactShelf ? ProjectTab::Materials : ProjectTab::Memory;
        const QString typed = QStringLiteral("glaze");
        Window w;
        w.f.server.script("GET", "/api/v2/projects/ceramics-webshop/artifacts", {200, elevenArtifacts()});
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_VERIFY(screen->model().screen() == ProjectDetailModel::Screen::Project);
        QTRY_VERIFY(screen->model().memoryLoaded());
        QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
        QWidget* view = narrowedTab(screen, narrowed);
        QVERIFY(view);
        // The tab's lists make their rows once the screen's layout has placed them.
        QTRY_VERIFY(!listed(view, narrowed).isEmpty());
        const QStringList all = listed(view, narrowed);
        QString kind;
        if (narrowed == Narrowed::artifactShelf) {
            auto* shelf = static_cast<ProjectArtifactsPanel*>(view);
            // The PDFs, of which some are about glazes.
            ArtifactTypeChip* pdfs = nullptr;
            for (ArtifactTypeChip* chip : shelf->chips()->chips())
                if (chip->key() == QLatin1String("pdf"))
                    pdfs = chip;
            QVERIFY(pdfs);
            QTRY_VERIFY(pdfs->isVisible() && !pdfs->rect().isEmpty());
            QTest::mouseClick(pdfs, Qt::LeftButton);
            kind = QStringLiteral("pdf");
            QCOMPARE(shelf->model().typeFilter(), kind);
        }
        QLineEdit* field = narrowingField(view, narrowed);
        QVERIFY(field);
        QTest::keyClicks(field, typed);
        drainEvents();
        const QStringList narrowedList = listed(view, narrowed);
        QVERIFY(!narrowedList.isEmpty());
        QVERIFY(narrowedList.size() < all.size());

        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
        QTRY_VERIFY(!narrowedTab(screen, narrowed));
        QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
        view = narrowedTab(screen, narrowed);
        QVERIFY(view);
        QTRY_VERIFY(narrowingField(view, narrowed));
        QCOMPARE(narrowingField(view, narrowed)->text(), typed);
        QTRY_COMPARE(listed(view, narrowed), narrowedList);
        if (narrowed == Narrowed::artifactShelf)
            QCOMPARE(static_cast<ProjectArtifactsPanel*>(view)->model().typeFilter(), kind);
    }

    // An empty project shows its overview with the line that nothing has happened yet.
    void anEmptyProject()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(QStringLiteral("pottery-classes")));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        ProjectActivityFeedView* feed = screen->activityFeed();
        QTRY_VERIFY(feed->placeholder()->isVisible());
        QCOMPARE(feed->placeholder()->text(), ProjectActivityFeedView::emptyText);
        QVERIFY(!feed->rows()->isVisible());
        QVERIFY(!feed->showEarlierButton()->isVisible());
        for (ProjectTab tab : ProjectTabs::all())
            QCOMPARE(screen->tabBar()->pill(tab)->badge(), 0);
        // Nothing waits and nothing is on the board: the cards say so, and there is no
        // attention card at all.
        QVERIFY(!screen->attentionCard()->isVisible());
        QCOMPARE(screen->goalsCard()->openButton()->text(), QStringLiteral("Set a goal"));
        QVERIFY(!screen->goalsCard()->headline()->isVisible());
        QCOMPARE(screen->goalsCard()->emptyLabel()->text(), ProjectGoalsSummaryCard::emptyText);
        QVERIFY(!screen->tasksCard()->countLabel()->isVisible());
        QVERIFY(screen->tasksCard()->emptyLabel()->isVisible());
        QVERIFY(screen->tasksCard()->openButton()->isVisible());
        QTRY_COMPARE(screen->activityPanel()->placeholder()->text(), FleetActivityModel::idleText);
    }

    // Choosing another project while the first still loads: the first screen goes with its
    // task (its late replies change nothing), and the new one shows only its own project.
    void anotherProjectWhileTheFirstLoads()
    {
        Window w;
        QTRY_VERIFY(w.main());
        HeldReply files;
        w.f.server.handle("GET", "/api/v2/projects/ceramics-webshop/files",
                          [files](const httplib::Request&, httplib::Response& res) {
                              files.wait();
                              res.set_content(R"({"files": []})", "application/json");
                          });
        QVERIFY(w.openFromSidebar(webshop));
        QPointer<ProjectDetailView> first = w.screen();
        QTRY_COMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/files"), size_t(1));
        QCOMPARE(first->model().screen(), ProjectDetailModel::Screen::Loading);

        QVERIFY(w.openFromSidebar(QStringLiteral("spring-trade-fair")));
        ProjectDetailView* second = w.screen();
        QVERIFY(second != first);
        QTRY_VERIFY(!first);
        files.release();
        QTRY_COMPARE(second->model().screen(), ProjectDetailModel::Screen::Project);
        drainEvents();
        QCOMPARE(second->header()->nameLabel()->text(), QStringLiteral("Spring trade fair"));
        QCOMPARE(second->model().project()->slug, QStringLiteral("spring-trade-fair"));
        QCOMPARE(second->tabBar()->pill(ProjectTab::Tasks)->badge(), 1);
        QCOMPARE(second->activityFeed()->rows()->count(), 4);
        // Nothing more was asked about the first project once its screen went.
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/events"), size_t(0));
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop"), size_t(1));
    }
};

QTEST_MAIN(TestProjectDetailView)
#include "tst_ProjectDetailView.moc"
