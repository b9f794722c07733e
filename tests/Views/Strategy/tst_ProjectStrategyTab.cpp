// The Strategy tab through the real main window over the stand-in: the webshop's proposal
// accepted (both answers waiting meanwhile), the version it became with the earlier versions,
// a project with only a proposal or nothing, the tab's frame for each state, and an answer that
// outlives a change of tab.

#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Strategy/ProjectStrategyModel.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Strategy/ProjectStrategyTab.h"
#include "Views/Strategy/StrategyActiveCard.h"
#include "Views/Strategy/StrategyDisclosure.h"
#include "Views/Strategy/StrategyHistoryBlock.h"
#include "Views/Strategy/StrategyProposalCard.h"
#include "Views/Strategy/StrategyTextButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using Window = ProjectWorkspaceWindow;
using Page = ProjectStrategyTab::Page;

// Clicks the tab's pill and checks the result without waiting, so it is true only when the model
// has switched and a view exists by the time the click returns. A tab pointer taken before a
// switch must not be used after it; callers fetch the view again with strategyOf().
bool choose(ProjectDetailView* screen, ProjectTab tab)
{
    QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
    return screen->model().tab() == tab && screen->tabView();
}

// Gives nullptr for a null screen and also while another tab is showing, because the cast then
// fails.
ProjectStrategyTab* strategyOf(ProjectDetailView* screen)
{
    return screen ? qobject_cast<ProjectStrategyTab*>(screen->tabView()) : nullptr;
}

// Collects the full text of the labels below root that are not hidden within it. isVisibleTo(root)
// judges visibility relative to root, so a label in a closed or hidden part is left out while the
// state of the windows above root does not matter.
QStringList textsIn(QWidget* root)
{
    QStringList texts;
    for (ThemedLabel* label : root->findChildren<ThemedLabel*>())
        if (label->isVisibleTo(root))
            texts.append(label->fullText());
    return texts;
}

} // namespace

class TestProjectStrategyTab : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // Waits for the main view and for the project to load, but not for the strategy: the tab it
    // returns may still be reading, so callers wait for a page or a card themselves. The result is
    // nullptr when any step fails.
    static ProjectStrategyTab* opened(Window& w, const QString& slug)
    {
        if (!QTest::qWaitFor([&w] { return w.main(); }, 5000) || !w.openFromSidebar(slug))
            return nullptr;
        ProjectDetailView* screen = w.screen();
        if (!QTest::qWaitFor([screen] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
            return nullptr;
        return choose(screen, ProjectTab::Strategy) ? strategyOf(screen) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectStrategyTab")); }
    // Set before every test because opened() goes through the sidebar, and a collapsed state left
    // in the preferences would carry over.
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    // Follows one proposal from waiting to accepted: v3 with two earlier versions becomes v4 with
    // three, by a single POST.
    void acceptingTheWebshopsProposal()
    {
        Window w;
        ProjectStrategyTab* tab = opened(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(tab);
        // Compared at once and not waited for: the read must still be running when opened()
        // returns, or the loading page would never be seen.
        QCOMPARE(tab->page(), Page::Loading);
        QTRY_COMPARE(tab->page(), Page::Strategy);
        StrategyProposalCard* proposal = tab->proposalCard();
        QVERIFY(proposal);
        const QStringList said = textsIn(proposal);
        QVERIFY(said.contains(QStringLiteral("WAITING FOR YOU")));
        QVERIFY(said.contains(QStringLiteral("Add restaurants to the first customers")));
        QVERIFY(said.contains(QStringLiteral("NEW FOCUS")));
        QVERIFY(said.contains(QStringLiteral("based on v3")));
        QVERIFY(said.contains(QStringLiteral("HOW WE WILL KNOW IT WORKED")));
        QVERIFY(said.contains(QStringLiteral("Places reordering: 8 places in 90 days")));
        QCOMPARE(tab->activeCard()->title()->fullText(), QStringLiteral("STRATEGY v3"));
        QVERIFY(tab->historyBlock());
        QCOMPARE(tab->historyBlock()->header()->title(), QStringLiteral("EARLIER VERSIONS (2)"));

        // "What it would say" opens on its own, apart from the active card's document.
        proposal->document()->toggle()->click();
        QVERIFY(proposal->document()->isExpanded());
        QVERIFY(qobject_cast<MarkdownText*>(proposal->document()->content()));
        QVERIFY(!tab->activeCard()->document()->isExpanded());

        // The checks that follow do not wait, so the busy state has to be set within the click
        // itself. Only the button that was pressed changes its wording; both are disabled, so a
        // second answer cannot be given while the first is under way.
        QTest::mouseClick(proposal->acceptButton(), Qt::LeftButton);
        QCOMPARE(proposal->acceptButton()->text(), QStringLiteral("Accepting\u2026"));
        QCOMPARE(proposal->dismissButton()->title(), QStringLiteral("Not this"));
        QVERIFY(!proposal->acceptButton()->isEnabled());
        QVERIFY(!proposal->dismissButton()->isEnabled());

        // The proposal card leaving the tab marks the end of the answer. The old pointer is not
        // used from here on, and the active card and the history block are asked for again.
        QTRY_VERIFY_WITH_TIMEOUT(!tab->proposalCard(), 5000);
        StrategyActiveCard* active = tab->activeCard();
        QCOMPARE(active->title()->fullText(), QStringLiteral("STRATEGY v4"));
        QVERIFY(active->origin() && active->origin()->isVisibleTo(active));
        QCOMPARE(active->origin()->fullText(), QStringLiteral("from a proposal you accepted"));
        StrategyHistoryBlock* history = tab->historyBlock();
        // v3 has joined the two versions that were already earlier, so the title counts 2 + 1 = 3.
        QCOMPARE(history->header()->title(), QStringLiteral("EARLIER VERSIONS (3)"));
        // A closed history block has no rows at all, not hidden ones, so the list must be fetched
        // after the header has been clicked.
        QVERIFY(history->rows().isEmpty());
        QTest::mouseClick(history->header(), Qt::LeftButton);
        QCOMPARE(history->header()->chevron(), StrategyTextButton::Chevron::Open);
        const QList<QWidget*> rows = history->rows();
        // A failed QCOMPARE leaves the test here, which keeps rows[0] and rows[1] below within the
        // list.
        QCOMPARE(rows.size(), 3);
        QVERIFY(textsIn(rows[0]).contains(QStringLiteral("accepted")));
        QVERIFY(textsIn(rows[1]).contains(QStringLiteral("saved by you")));
        QVERIFY(tab->errorLine()->isHidden());
        // Counted at the end, so a repeated or second POST made during the answer would show up as
        // well.
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/strategy"), size_t(1));
    }

    // The answer runs to its end when the owner moves to another tab; the tab made again shows
    // where it left the strategy, with its folds closed.
    void anAnswerOutlivesTheTab()
    {
        Window w;
        ProjectStrategyTab* tab = opened(w, QStringLiteral("wholesale-partners"));
        QVERIFY(tab);
        QTRY_VERIFY(tab->proposalCard());
        // Only the proposal: no active card and no empty card.
        QVERIFY(!tab->activeCard());
        QVERIFY(!tab->columnEmptyCard());
        QTest::mouseClick(tab->proposalCard()->acceptButton(), Qt::LeftButton);
        // The tab is left straight after the click, and the pointer to it is not used again until
        // it is fetched anew. The screen outlasts the change and gives access to the model.
        ProjectDetailView* screen = w.screen();
        QVERIFY(choose(screen, ProjectTab::Goals));
        // This shows only that the request reached the server. The model is waited for separately
        // below, since the reply still has to come back and be taken in.
        QTRY_COMPARE_WITH_TIMEOUT(w.requests("POST", "/api/v2/projects/wholesale-partners/strategy"), size_t(1), 5000);
        // The model is reached through the screen's model and not through a view, so it can be
        // watched while Goals is showing.
        auto* model = static_cast<ProjectStrategyModel*>(screen->model().tabModel(ProjectTab::Strategy));
        QVERIFY(model);
        // All three conditions count: nothing is being answered any more, a state has been read,
        // and that state no longer holds a pending proposal.
        QTRY_VERIFY_WITH_TIMEOUT(model->busy().isEmpty() && model->state() && !model->state()->pending, 5000);
        QVERIFY(choose(screen, ProjectTab::Strategy));
        tab = strategyOf(screen);
        // No waiting here: the model already has the strategy, so the new tab must show it at once
        // and not pass through the loading page.
        QCOMPARE(tab->page(), Page::Strategy);
        QVERIFY(!tab->proposalCard());
        // This project had no active strategy before, so the accepted proposal becomes version 1.
        QCOMPARE(tab->activeCard()->title()->fullText(), QStringLiteral("STRATEGY v1"));
    }

    // Having no strategy is not a page of its own: the tab is on the Strategy page, with an empty
    // card in its column and no history block.
    void aProjectWithoutAStrategy()
    {
        Window w;
        ProjectStrategyTab* tab = opened(w, QStringLiteral("spring-trade-fair"));
        QVERIFY(tab);
        QTRY_VERIFY(tab->columnEmptyCard());
        QCOMPARE(tab->page(), Page::Strategy);
        QVERIFY(textsIn(tab->columnEmptyCard()).contains(QStringLiteral("No strategy yet")));
        QVERIFY(!tab->historyBlock());
    }

    // Coming back to the tab reads the strategy again, which is how both failures are brought
    // about. A 401 replaces the page with the sign-in page and shows no error line; a 500 keeps
    // the Strategy page and puts the server's message in the line.
    void signedOutAndFailedReads()
    {
        Window w;
        ProjectStrategyTab* tab = opened(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(tab);
        QTRY_COMPARE(tab->page(), Page::Strategy);
        ProjectDetailView* screen = w.screen();
        QVERIFY(choose(screen, ProjectTab::Goals));
        // Scripted while Goals is showing, because the read starts with the return to Strategy and
        // the reply has to be in place by then.
        w.f.server.script("GET", "/api/v2/projects/ceramics-webshop/strategy", {401, errorBody("Not signed in")});
        QVERIFY(choose(screen, ProjectTab::Strategy));
        tab = strategyOf(screen);
        QTRY_COMPARE(tab->page(), Page::SignIn);
        QVERIFY(tab->errorLine()->isHidden());
        QVERIFY(choose(screen, ProjectTab::Goals));
        w.f.server.script("GET", "/api/v2/projects/ceramics-webshop/strategy", {500, errorBody("Strategy engine down")});
        QVERIFY(choose(screen, ProjectTab::Strategy));
        tab = strategyOf(screen);
        // The strategy read before stays, with the line under it.
        QTRY_VERIFY(!tab->errorLine()->isHidden());
        QCOMPARE(tab->errorLine()->fullText(), QStringLiteral("Strategy engine down"));
        QCOMPARE(tab->page(), Page::Strategy);
        // No read has succeeded since the first one, so the proposal shown here comes from that
        // read and has outlasted the 401 as well as the 500.
        QVERIFY(tab->proposalCard());
    }
};

QTEST_MAIN(TestProjectStrategyTab)
#include "tst_ProjectStrategyTab.moc"
