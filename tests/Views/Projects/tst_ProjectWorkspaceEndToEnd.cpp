/*
 * Runs one long test through the real main window, where each part builds on the one before: the
 * participant who gets the new card is later removed, then added again, so the people list goes
 * from two rows to one and back to two. The helpers find rows, buttons and roster entries by the
 * text they show, because a row widget may be replaced whenever its data changes. Results are
 * checked in up to three places: the widgets, the requests the service counted, and the
 * directory's rosters. Effects that depend on a reply are polled with the QTRY macros, while
 * effects of a click or key alone are checked at once.
 */
#include "Models/Projects/ProjectMemberTexts.h"
#include "MenuChoice.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Projects/ProjectAddMemberSheet.h"
#include "Views/Projects/ProjectActionsRow.h"
#include "Views/Projects/ProjectCandidateRow.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectMemberRow.h"
#include "Views/Projects/ProjectPeopleView.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Projects/ProjectTaskRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The project's slug, which opens it from the sidebar and looks up its roster; the request paths
// below spell it out again, so a new slug has to be changed there too.
const QString webshop = QStringLiteral("ceramics-webshop");

// Matches the whole card text and gives the first hit, so two cards with one text could not be
// told apart. The pointer holds only until the board replaces that row; look it up again after a
// change.
ProjectTaskRow* rowOf(ProjectTaskBoardView* board, const QString& text)
{
    for (ProjectTaskRow* row : board->rows())
        if (row->task().text == text)
            return row;
    // Null while the card has no row yet, which lets QTRY_VERIFY poll this function until the row
    // turns up.
    return nullptr;
}

// Compares with the title as displayed, so a team is found by "Content · team of 2" and would be
// missed if its count changed.
ProjectMemberRow* rowOf(ProjectPeopleView* people, const QString& title)
{
    for (ProjectMemberRow* row : people->rows())
        if (row->titleLabel()->text() == title)
            return row;
    return nullptr;
}

// Compares the full label, and QAbstractButton::text() keeps any mnemonic ampersand, so "&Remove"
// would not match "Remove". The result is null for a missing label or a button that is no
// QPushButton.
QPushButton* button(AlertBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// Reads the roster from the directory's data and not from any widget, in the order the directory
// holds it, which the comparisons below rely on.
QStringList rosterTitles(const AgentListViewModel& directory, const QString& slug)
{
    QStringList out;
    for (const ProjectMember& m : directory.directory().projectRosters().value(slug))
        out << ProjectMemberTexts::title(m);
    return out;
}

} // namespace

// The owner opens a project from the sidebar, writes a card, gives it to a participant and
// dispatches it, takes a participant out of the project, and adds one through the sheet the
// header's add menu opens,
// each through the screen's own controls, against the stand-in service.
class TestProjectWorkspaceEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    // The directory is a member, so it lasts as long as the test object; QTemporaryDir deletes it
    // on destruction.
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectWorkspaceEndToEnd")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    // QtTest calls this after a failed check too. The failed macro has returned from the test by
    // then, so the local window is already destroyed.
    void cleanup() { drainEvents(); }

    void aCardAndTheRoster()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        // The tabs are touched only after the model reports the project itself as the current
        // screen.
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);

        // --- The task board ---------------------------------------------------------------
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
        // Looked up without waiting: the tab's view has to exist as soon as the click has been
        // handled.
        auto* board = screen->tabView()->findChild<ProjectTaskBoardView*>();
        QVERIFY(board);
        QVERIFY(!board->addButton()->isEnabled());
        QTest::keyClicks(board->draftField(), QStringLiteral("Pack the fair samples"));
        QVERIFY(board->addButton()->isEnabled());
        QTest::keyClick(board->draftField(), Qt::Key_Return); // Return adds nothing
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/tasks"), size_t(0));
        QTest::mouseClick(board->addButton(), Qt::LeftButton);
        QTest::mouseClick(board->addButton(), Qt::LeftButton); // a second click while it runs
        QTRY_VERIFY(rowOf(board, QStringLiteral("Pack the fair samples")));
        // Counted only after the new row has appeared, so the first click's request is certainly
        // in; two clicks must still give one POST.
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/tasks"), size_t(1));
        QCOMPARE(board->draftField()->text(), QString());

        ProjectTaskRow* row = rowOf(board, QStringLiteral("Pack the fair samples"));
        QCOMPARE(row->assigneeLabel()->text(), QStringLiteral("Nobody yet"));
        // A card without an assignee can be assigned or closed, but not dispatched; the dispatch
        // button is expected only once somebody has the card.
        QVERIFY(row->assignButton() && !row->dispatchButton() && row->closeButton());
        QAction* milo = nullptr;
        for (QAction* action : row->assignMenu()->actions())
            if (action->text() == QLatin1String("Milo"))
                milo = action;
        QVERIFY(milo);
        // Triggers the action directly, so the menu never has to be opened.
        milo->trigger();
        // The assignment inside the condition fetches the row again on each poll, since assigning
        // may replace the widget and leave the old pointer dangling. Afterwards `row` is the one
        // that has the dispatch button.
        QTRY_VERIFY((row = rowOf(board, QStringLiteral("Pack the fair samples"))) && row->dispatchButton());
        QCOMPARE(row->assigneeLabel()->text(), QStringLiteral("Milo"));
        QTest::mouseClick(row->dispatchButton(), Qt::LeftButton);
        // Fetched again on each poll as above, but dereferenced without a null check, so the card
        // must keep a row throughout the change.
        QTRY_COMPARE((row = rowOf(board, QStringLiteral("Pack the fair samples")))->statusLabel()->text(),
                     QStringLiteral("pending"));
        QVERIFY(!row->dispatchButton());
        // No error may show before the removals start, so the sentence expected later can only
        // come from the refused removal.
        QCOMPARE(screen->errorLine()->isVisible(), false);

        // --- Taking a participant out ------------------------------------------------------
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::People), Qt::LeftButton);
        auto* people = screen->tabView()->findChild<ProjectPeopleView*>();
        QVERIFY(people);
        // The list makes its rows once its layout has placed it.
        ProjectMemberRow* content = nullptr;
        QTRY_VERIFY((content = rowOf(people, QStringLiteral("Content · team of 2"))));
        QCOMPARE(content->subtitleLabel()->text(), QStringLiteral("vera-content, otto-content"));
        QTest::mouseClick(content->removeButton(), Qt::LeftButton);
        QTRY_VERIFY(people->removalBox());
        QCOMPARE(people->removalBox()->text(), QStringLiteral("Remove Content · team of 2 from Ceramics webshop?"));
        QTest::keyClick(people->removalBox(), Qt::Key_Escape); // dismissed: nothing sent
        QTRY_VERIFY(!people->removalBox());
        // Dismissing the box must also clear the model's pending removal, not just close the
        // widget.
        QVERIFY(!screen->model().people().pendingRemoval());
        QTest::mouseClick(rowOf(people, QStringLiteral("Content · team of 2"))->removeButton(), Qt::LeftButton);
        QTRY_VERIFY(people->removalBox());
        button(people->removalBox(), QStringLiteral("Remove"))->click();
        // The team still runs a card: the service refuses, worded by its code.
        QTRY_COMPARE(screen->errorLine()->text(),
                     QStringLiteral("This participant has a running project task. Wait for it to finish or cancel it first."));
        QVERIFY(screen->errorLine()->isVisible());
        // A refused removal leaves the list as it was: the Content team and Milo.
        QCOMPARE(people->rows().size(), 2);

        // Milo's card was last seen as "pending", and his removal is still expected to go through,
        // unlike that of the team with its running card.
        QTest::mouseClick(rowOf(people, QStringLiteral("Milo"))->removeButton(), Qt::LeftButton);
        QTRY_VERIFY(people->removalBox());
        button(people->removalBox(), QStringLiteral("Remove"))->click();
        QTRY_COMPARE(people->rows().size(), 1);
        QVERIFY(!rowOf(people, QStringLiteral("Milo")));
        // The successful removal also has to take away the sentence left by the refusal.
        QTRY_VERIFY(!screen->errorLine()->isVisible());
        // The directory catches up through its own reload, later than the people list, so it is
        // polled separately.
        QTRY_COMPARE(rosterTitles(w.directory(), webshop), QStringList{QStringLiteral("Content · team of 2")});

        // --- Adding through the sheet, opened from the header's add menu ------------------
        ProjectActionsRow* actions = screen->header()->actions();
        QVERIFY(choose(actions->addButton(), actions->addMenu(), actions->addExistingAction()));
        QTRY_VERIFY(screen->addMemberSheet());
        // Held in a QPointer because the sheet is deleted after a successful add; the pointer
        // turning null is what the test waits for below.
        QPointer<ProjectAddMemberSheet> sheet = screen->addMemberSheet();
        // U+2068 and U+2069 isolate the project's name, so a right-to-left name cannot reorder the
        // words around it.
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Add to \u2068Ceramics webshop\u2069"));
        // The team counts as one participant although its title says two: with Milo gone, only the
        // Content team is left, giving 1 of 25.
        QCOMPARE(sheet->countLabel()->text(), QStringLiteral("1 of 25 participants"));
        QVERIFY(!sheet->addButton()->isEnabled());
        // Leading spaces and capitals must not matter: "  MILO" still has to find Milo, and nobody
        // else.
        QTest::keyClicks(sheet->searchField(), QStringLiteral("  MILO"));
        QCOMPARE(sheet->sectionTitles(), QStringList{QStringLiteral("Employees")});
        QCOMPARE(sheet->rows().size(), 1);
        QTest::mouseClick(sheet->rows().first(), Qt::LeftButton);
        QVERIFY(sheet->rows().first()->isPicked());
        // isVisibleTo asks whether the field would show whenever the sheet does, so the answer
        // does not depend on the sheet's own visibility.
        QVERIFY(sheet->noteField()->isVisibleTo(sheet));
        QTest::keyClicks(sheet->noteField(), QStringLiteral("Back for the books."));
        QVERIFY(sheet->addButton()->isEnabled());
        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QVERIFY(!screen->model().people().addExistingVisible());
        QTRY_COMPARE(people->rows().size(), 2);
        // The note typed in the sheet follows the employee's own description, joined with " · ".
        QCOMPARE(rowOf(people, QStringLiteral("Milo"))->subtitleLabel()->text(),
                 QStringLiteral("Books invoices and reconciles the bank account every week. · Back for the books."));
        // Milo now comes last, since he was added again after the team. The extra parentheses are
        // needed because the preprocessor would otherwise split the macro's arguments at the comma
        // inside the braces.
        QTRY_COMPARE(rosterTitles(w.directory(), webshop),
                     (QStringList{QStringLiteral("Content · team of 2"), QStringLiteral("Milo")}));
        // The directory's project reloads that the changes asked for end before the window
        // goes: a caller that joined a running reload waits for the next one to end, and a
        // directory destroyed before then leaves that wait suspended for good.
        QTRY_VERIFY(!w.directory().directory().projectsLoading());
        drainEvents();
    }
};

// The Q_OBJECT class is defined in a .cpp, so its meta-object code has to be included below, or
// the test would not link.
QTEST_MAIN(TestProjectWorkspaceEndToEnd)
#include "tst_ProjectWorkspaceEndToEnd.moc"
