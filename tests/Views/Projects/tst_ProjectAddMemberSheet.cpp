/*
 * Drives the add-member sheet through real key presses and mouse clicks, with no service behind
 * it. sheetFor builds the sheet on a model whose addMember callback appends to a list the test
 * owns, so what would have been sent can be read from that list. The callback holds the list by
 * reference, which is why each test declares `sent` before the sheet and thus destroys it after.
 * Rows are found by their title through rowOf, and cleanup drains the events left over before the
 * next test starts.
 */
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "Views/Projects/ProjectAddMemberSheet.h"
#include "Views/Projects/ProjectCandidateRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using Candidate = ProjectMemberCandidates::Candidate;

// What a test can check of one addMember call: the value of the reference and whether the move was
// agreed to. The callback leaves its other arguments unnamed and drops them.
struct Sent {
    QString ref;
    bool move = false;
};

// A sheet for a project of `count` participants whose adds are recorded and answered with
// an empty roster.
std::unique_ptr<ProjectAddMemberSheet> sheetFor(int count, QList<Sent>& sent)
{
    ProjectAddMemberSheetModel::Setup setup;
    setup.slug = QStringLiteral("fair");
    setup.projectLabel = QStringLiteral("Spring trade fair");
    setup.memberCount = count;
    // The last field names the project the candidate is in already. It is filled for Content
    // alone, so picking Content leads to the move question while Ada and Milo, with the field
    // empty, are sent straight away.
    setup.candidates.teams = {Candidate{ProjectMemberRef::team(QStringLiteral("content")), QStringLiteral("Content"),
                                        QStringLiteral("2 employees"), {}, QStringLiteral("Ceramics webshop")}};
    setup.candidates.agents = {
        Candidate{ProjectMemberRef::agent(QStringLiteral("a1")), QStringLiteral("Ada"), QStringLiteral("Runs stands"), {}, {}},
        Candidate{ProjectMemberRef::agent(QStringLiteral("a2")), QStringLiteral("Milo"), QStringLiteral("Keeps books"), {}, {}}};
    // The arguments come by value because this is a coroutine: its frame then holds its own
    // copies. The captured reference lives in the closure, not in the frame, so the closure has to
    // exist for as long as the body runs.
    setup.addMember = [&sent](QString, ProjectMemberRef ref, QString, bool move,
                              CancellationToken) -> ProjectChanges::Roster {
        sent.append({ref.value, move});
        co_return ProjectMembersMutationResponse{};
    };
    return std::make_unique<ProjectAddMemberSheet>(std::make_unique<ProjectAddMemberSheetModel>(std::move(setup)));
}

// Returns null when no row has the title, and the tests use the result unchecked, so the title
// must be one that the current search leaves in the list.
ProjectCandidateRow* rowOf(const ProjectAddMemberSheet& sheet, const QString& title)
{
    for (ProjectCandidateRow* row : sheet.rows())
        if (row->candidate().title == title)
            return row;
    return nullptr;
}

} // namespace

// The add-member sheet as the owner uses it: the search narrows the sections, the cap keeps
// Add off, and a candidate of another project asks before it is sent with the move.
class TestProjectAddMemberSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { drainEvents(); }

    void searchAndSections()
    {
        QList<Sent> sent;
        auto sheet = sheetFor(3, sent);
        sheet->show();
        QCOMPARE(sheet->sectionTitles(), (QStringList{QStringLiteral("Teams"), QStringLiteral("Employees")}));
        // isVisibleTo asks whether the label would show if the sheet did, so the check does not
        // hang on the window system having mapped the sheet yet.
        QVERIFY(!sheet->emptyLabel()->isVisibleTo(sheet.get()));
        QVERIFY(!sheet->noteField()->isVisibleTo(sheet.get()));
        // Finds Milo through his description "Keeps books", not his name, and in spite of the
        // capitals. Content and Ada have no such text, so the whole Teams section goes.
        QTest::keyClicks(sheet->searchField(), QStringLiteral("BOOKS"));
        QCOMPARE(sheet->sectionTitles(), QStringList{QStringLiteral("Employees")});
        QCOMPARE(sheet->rows().size(), 1);
        // keyClicks types into what is there already; without the clear the search would become
        // "BOOKSkiln".
        sheet->searchField()->clear();
        QTest::keyClicks(sheet->searchField(), QStringLiteral("kiln"));
        QCOMPARE(sheet->sectionTitles(), QStringList{});
        QVERIFY(sheet->emptyLabel()->isVisibleTo(sheet.get()));
    }

    // With 25 participants nothing can be added whatever is picked; with 24 a pick is enough.
    void theCap_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("24") << 24 << "24 of 25 participants" << true;
        QTest::newRow("25") << 25 << "25 of 25 participants" << false;
        // A project already past the cap shows its true count; the label does not cut 31 down to
        // 25.
        QTest::newRow("more than the cap") << 31 << "31 of 25 participants" << false;
    }
    void theCap()
    {
        QFETCH(int, count);
        QFETCH(QString, line);
        QFETCH(bool, enabled);
        QList<Sent> sent;
        auto sheet = sheetFor(count, sent);
        sheet->show();
        QCOMPARE(sheet->countLabel()->text(), line);
        // Nothing is picked yet, so Add is off for every count, 24 included.
        QVERIFY(!sheet->addButton()->isEnabled());
        QTest::mouseClick(rowOf(*sheet, QStringLiteral("Ada")), Qt::LeftButton);
        // The row is looked up again after the click, so the test does not depend on the pick
        // leaving the same widget in place.
        QVERIFY(rowOf(*sheet, QStringLiteral("Ada"))->isPicked());
        QCOMPARE(sheet->addButton()->isEnabled(), enabled);
        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        // Compared at once, without waiting: with 24 the callback must run within the click
        // itself, and with 25 or 31 the click lands on a disabled button and does nothing.
        QCOMPARE(sent.size(), enabled ? 1 : 0);
    }

    // The keyboard alone: the search has the focus when the sheet opens, Tab goes on to the
    // rows, the arrows move between them and Return picks the one focused (without adding);
    // the picked row keeps the focus, and Tab from the last row reaches the note.
    void theRowsAreReachedAndPickedWithTheKeyboard()
    {
        QList<Sent> sent;
        auto sheet = sheetFor(3, sent);
        sheet->show();
        // QApplication::focusWidget() is null until one of the application's windows is active, so
        // every focus check below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sheet->searchField()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rowOf(*sheet, QStringLiteral("Content"))));
        // Content is the last row of Teams and Ada the first of Employees: the arrows cross from
        // one section to the next.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rowOf(*sheet, QStringLiteral("Ada"))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(sheet->model().selected());
        QCOMPARE(sheet->model().selected()->title, QStringLiteral("Ada"));
        QVERIFY(sent.isEmpty());
        QVERIFY(sheet->isVisible());
        // Retried, so the focus may come back to Ada's row after the pick has been handled by the
        // event loop.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rowOf(*sheet, QStringLiteral("Ada"))));
        QVERIFY(rowOf(*sheet, QStringLiteral("Ada"))->isPicked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rowOf(*sheet, QStringLiteral("Content"))));
        // Moves the focus from Content over Ada to Milo, while Ada stays the picked one. Focus and
        // pick now differ, and the "a1" compared at the end shows that Add sends the pick.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rowOf(*sheet, QStringLiteral("Milo"))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sheet->noteField()));
        // Return outside the rows still presses Add.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(sent.size(), 1);
        QCOMPARE(sent.first().ref, QStringLiteral("a1"));
    }

    void aMoveIsAsked()
    {
        QList<Sent> sent;
        auto sheet = sheetFor(3, sent);
        sheet->show();
        ProjectCandidateRow* content = rowOf(*sheet, QStringLiteral("Content"));
        QCOMPARE(content->occupiedLabel()->text(), QStringLiteral("In \u2068Ceramics webshop\u2069"));
        QTest::mouseClick(content, Qt::LeftButton);
        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->moveBox());
        QCOMPARE(sheet->moveBox()->text(), QStringLiteral("Move \u2068Content\u2069 to \u2068Spring trade fair\u2069?"));
        QVERIFY(sent.isEmpty());
        // Escape turns the move down. The pending move is cleared and nothing is sent, but the
        // pick stays, so the second round can press Add without picking again.
        QTest::keyClick(sheet->moveBox(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->model().pendingMove());
        QVERIFY(sent.isEmpty());
        QVERIFY(rowOf(*sheet, QStringLiteral("Content"))->isPicked());

        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->moveBox());
        for (QAbstractButton* b : sheet->moveBox()->buttons())
            if (b->text() == QLatin1String("Move here"))
                b->click();
        QTRY_COMPARE(sent.size(), 1);
        // Content was refused once and agreed to once, yet there is one call, and it carries the
        // move flag.
        QCOMPARE(sent.first().ref, QStringLiteral("content"));
        QVERIFY(sent.first().move);
        QTRY_COMPARE(sheet->result(), int(QDialog::Accepted));
    }
};

// The test class has Q_OBJECT in a .cpp file, so its moc output is included right here; without it
// the meta-object would be undefined at link time.
QTEST_MAIN(TestProjectAddMemberSheet)
#include "tst_ProjectAddMemberSheet.moc"
