/*
 * Exercises the add-member sheet from the screen's people model down to the requests that reach
 * the bench's server. A test opens a project, makes a sheet, picks a candidate and presses Add;
 * the result is then read from the sheet, the screen's members, the shared directory or the
 * recorded requests. Presses return before the add has finished, so outcomes are awaited through
 * the finished signal or polled with the QTRY macros. The last test skips all of this and calls
 * the static filter on a hand-made list.
 */
#include "IdsOf.h"
#include "PendingAnswer.h"
#include "Models/Projects/ProjectMemberTexts.h"
#include "ProjectScreenBench.h"
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString fair = QStringLiteral("spring-trade-fair");
const QString studio = QStringLiteral("open-studio-weekend");
// Only theParticipantCap() hands this to the bench; the other tests build it with its default.
const QString jonas = QStringLiteral("jonas.berg@example.com");

using Candidate = ProjectMemberCandidates::Candidate;

// Looks through what the sheet lists under its current search, teams before agents, and returns a
// copy of the first exact title match. Callers dereference the result at once, so the title must
// be one the sheet shows at that moment.
std::optional<Candidate> candidate(const ProjectAddMemberSheetModel& sheet, const QString& title)
{
    // Held in a named local because the loop below takes the addresses of its two lists.
    const auto found = sheet.filtered();
    for (const auto* list : {&found.teams, &found.agents})
        for (const Candidate& c : *list)
            if (c.title == title)
                return c;
    return std::nullopt;
}

QStringList titles(const QList<Candidate>& list)
{
    QStringList out;
    for (const Candidate& c : list)
        out << c.title;
    return out;
}

// Reads the directory and not the screen, so it still works after the screen has been destroyed.
// An unknown slug gives an empty list.
QStringList rosterTitles(const AgentListViewModel& directory, const QString& slug)
{
    QStringList out;
    for (const ProjectMember& m : directory.directory().projectRosters().value(slug))
        out << ProjectMemberTexts::title(m);
    return out;
}

} // namespace

// The add-member sheet over the stand-in service: its search, the participant cap, the
// question before a move, the refusals it shows, and an add that outlives the sheet.
class TestProjectAddMemberSheetModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectAddMemberSheetModel")); }
    // Each test's bench is a local and already gone here; events it left queued are delivered
    // before the next test starts.
    void cleanup() { drainEvents(); }

    // Blank searches show everyone; a word finds titles and second lines in any case; a
    // search that finds nobody leaves both lists empty.
    void search()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(fair));
        auto sheet = b.screen->people().makeAddMemberSheet();
        // U+2068 and U+2069 isolate the name's text direction, so a right-to-left name cannot
        // reorder the words around it.
        QCOMPARE(sheet->title(), QStringLiteral("Add to \u2068Spring trade fair\u2069"));
        QCOMPARE(sheet->countLine(), QStringLiteral("0 of 25 participants"));
        sheet->setQuery(QStringLiteral("   "));
        QCOMPARE(titles(sheet->filtered().teams), (QStringList{"Content", "Growth"}));
        // The order ignores case: by plain character codes "invoice-digest" would come last, after
        // "Stand-up notes".
        QCOMPARE(titles(sheet->filtered().agents), (QStringList{"Ada", "invoice-digest", "Meeting prep", "Milo", "Stand-up notes"}));
        sheet->setQuery(QStringLiteral(" BOOKS "));
        QCOMPARE(titles(sheet->filtered().teams), QStringList{});
        // Milo's title does not contain the word, so the match comes from the second line.
        QCOMPARE(titles(sheet->filtered().agents), QStringList{"Milo"});
        sheet->setQuery(QStringLiteral("kiln"));
        QVERIFY(sheet->filtered().teams.isEmpty() && sheet->filtered().agents.isEmpty());
    }

    // 24 participants: one more may join; then the sheet counts 25 of 25 and offers no Add,
    // and the service refuses a 26th.
    void theParticipantCap()
    {
        ProjectScreenBench b(jonas);
        QVERIFY(b.open(studio));
        auto sheet = b.screen->people().makeAddMemberSheet();
        QCOMPARE(sheet->countLine(), QStringLiteral("24 of 25 participants"));
        // There is room for one more, yet nothing is picked: Add needs both.
        QVERIFY(!sheet->canAdd());
        const Candidate freja = *candidate(*sheet, QStringLiteral("Freja"));
        sheet->select(freja);
        QVERIFY(sheet->canAdd());
        // The spy records only what is emitted after it is built, so it has to exist before the
        // press.
        QSignalSpy finished(sheet.get(), &ProjectAddMemberSheetModel::finished);
        sheet->pressAdd();
        QVERIFY(finished.wait());
        QTRY_COMPARE(b.screen->people().members().size(), 25);

        auto full = b.screen->people().makeAddMemberSheet();
        QCOMPARE(full->countLine(), QStringLiteral("25 of 25 participants"));
        const Candidate gustav = *candidate(*full, QStringLiteral("Gustav"));
        full->select(gustav);
        // A candidate is picked this time, so only the cap can be holding Add back.
        QVERIFY(!full->canAdd());
        // With canAdd() false the press starts nothing, which the idle sheet shows.
        full->pressAdd();
        QVERIFY(!full->isBusy());
        // Calling add() directly goes past the check that stopped the press, so the refusal comes
        // from the service; false means no move.
        runTask(full->add(gustav, false)); // sent anyway, the service refuses it
        QCOMPARE(full->error(), std::optional<QString>(QStringLiteral("This project already has 25 participants.")));
    }

    // A candidate of another project asks first; "Cancel" leaves the sheet as it was; "Move
    // here" sends the move and the directory sees it leave the other project.
    void aMoveIsAskedFirst()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(fair));
        auto sheet = b.screen->people().makeAddMemberSheet();
        const Candidate content = *candidate(*sheet, QStringLiteral("Content"));
        QCOMPARE(content.occupiedBy, std::optional<QString>(QStringLiteral("Ceramics webshop")));
        sheet->select(content);
        sheet->setNote(QStringLiteral("Writes the fair's invitations."));
        // Because the pick has an occupiedBy project, the press only raises the question; the
        // request count of 0 below confirms that nothing was sent.
        sheet->pressAdd();
        QVERIFY(sheet->pendingMove());
        QCOMPARE(sheet->moveTitle(), QStringLiteral("Move \u2068Content\u2069 to \u2068Spring trade fair\u2069?"));
        QCOMPARE(sheet->moveMessage(),
                 QStringLiteral("\u2068Content\u2069 works in \u2068Ceramics webshop\u2069 now. Moving ends that membership: work "
                                "already done stays with \u2068Ceramics webshop\u2069, everything new goes to "
                                "\u2068Spring trade fair\u2069."));
        QCOMPARE(b.requests("POST", "/api/v2/projects/spring-trade-fair/members"), size_t(0));
        sheet->dismissMove();
        QVERIFY(!sheet->pendingMove());
        QVERIFY(sheet->isSelected(content));
        QCOMPARE(sheet->note(), QStringLiteral("Writes the fair's invitations."));

        QSignalSpy finished(sheet.get(), &ProjectAddMemberSheetModel::finished);
        // The earlier question was dismissed, so Add has to be pressed again before there is a
        // move to confirm.
        sheet->pressAdd();
        sheet->confirmMove();
        // Checked before the event loop runs again: confirming closes the question and marks the
        // sheet as adding at once, which also keeps a second add from starting.
        QVERIFY(!sheet->pendingMove());
        QCOMPARE(sheet->addLabel(), QStringLiteral("Adding…"));
        QVERIFY(!sheet->canAdd());
        QVERIFY(finished.wait());
        const auto sent = b.f.server.requests("POST", "/api/v2/projects/spring-trade-fair/members");
        // Two presses and one confirmation make a single request.
        QCOMPARE(sent.size(), size_t(1));
        // Comparing parsed objects ignores the order of the keys. The team goes out by its slug,
        // and the confirmation is what sets "move" to true.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object(),
                 (QJsonObject{{"member_kind", "team"}, {"team_slug", "content"},
                              {"note", "Writes the fair's invitations."}, {"move", true}}));
        QTRY_COMPARE(rosterTitles(b.directory, fair), QStringList{QStringLiteral("Content · team of 2")});
        // The move shows on both sides: the team joins one roster and leaves the other, where only
        // Milo remains.
        QTRY_COMPARE(rosterTitles(b.directory, QStringLiteral("ceramics-webshop")), QStringList{QStringLiteral("Milo")});
        QCOMPARE(b.screen->people().members().size(), 1);
    }

    // A refused add keeps the sheet, its pick and its note, and words the refusal by its
    // code; a note is cut to 200 characters.
    void aRefusalKeepsTheSheet()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(fair));
        auto sheet = b.screen->people().makeAddMemberSheet();
        // 250 characters go in and 200 are kept.
        sheet->setNote(QString(250, QLatin1Char('n')));
        QCOMPARE(sheet->note().size(), 200);
        // Built by hand with an id the service does not know, since a candidate taken from the
        // sheet's own lists would be accepted.
        const Candidate ghost{ProjectMemberRef::agent(QStringLiteral("nobody")), QStringLiteral("Ghost"), {}, {}, {}};
        sheet->select(ghost);
        QSignalSpy finished(sheet.get(), &ProjectAddMemberSheetModel::finished);
        runTask(sheet->add(ghost, false));
        QCOMPARE(sheet->error(), std::optional<QString>(QStringLiteral("That employee or team no longer exists — refresh the list.")));
        QVERIFY(!sheet->isBusy());
        QVERIFY(sheet->isSelected(ghost));
        // finished stands for a completed add, so a refusal must not emit it.
        QCOMPARE(finished.count(), 0);
    }

    // The sheet and the screen go before the add is even sent: the participant still
    // reaches the directory, and nothing of what went is touched.
    void closedWhileAdding()
    {
        ProjectScreenBench b;
        PendingAnswer gate;
        ProjectChanges changes = ProjectChanges::over(ProjectService(*b.f.client));
        // Copied before addMember is replaced; a wrapper that called changes.addMember would call
        // itself.
        const auto realAdd = changes.addMember;
        changes.addMember = [realAdd, &gate](QString slug, ProjectMemberRef ref, QString note, bool move,
                                             CancellationToken cancel) -> ProjectChanges::Roster {
            // Holds the add before any request is made. The parameters are taken by value, so they
            // stay in the coroutine's frame while it waits.
            co_await gate.call();
            co_return co_await realAdd(slug, ref, note, move, cancel);
        };
        QVERIFY(b.open(fair, changes));
        auto sheet = b.screen->people().makeAddMemberSheet();
        sheet->select(*candidate(*sheet, QStringLiteral("Ada")));
        sheet->pressAdd();
        QVERIFY(sheet->isBusy());
        sheet.reset();
        b.screen.reset();
        // Lets the held add go on to the real request, at a point where neither sheet nor screen
        // exists.
        gate.answer(std::nullopt);
        QTRY_COMPARE(rosterTitles(b.directory, fair), QStringList{QStringLiteral("Ada")});
        QCOMPARE(b.requests("POST", "/api/v2/projects/spring-trade-fair/members"), size_t(1));
    }

    // The search itself: titles first, then second lines, in lower case; each list keeps its
    // order and only what matches.
    void searchRules_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("teams");
        QTest::addColumn<QStringList>("agents");
        // A newline counts as blank too. The expected values are ids in the form "kind:key", as
        // idsOf() writes them.
        QTest::newRow("blank") << "  \n" << QStringList{"team:growth", "team:sales"}
                               << QStringList{"agent:a1", "agent:a2", "agent:a3"};
        QTest::newRow("a title, any case, blanks around") << "  GROW " << QStringList{"team:growth"} << QStringList{};
        // Eve matches by "Writes offers" and Offerman by title, yet Eve stays first: a title match
        // is not moved ahead of a second-line match.
        QTest::newRow("a title or a second line") << "OFFER" << QStringList{} << QStringList{"agent:a2", "agent:a3"};
        // Growth has no "s" in its title and is found through "2 employees"; Sales is found by its
        // title, as "1 employee" has none.
        QTest::newRow("a letter of titles and second lines")
            << "s" << QStringList{"team:growth", "team:sales"} << QStringList{"agent:a1", "agent:a2", "agent:a3"};
        QTest::newRow("nothing matches") << "kiln" << QStringList{} << QStringList{};
    }
    void searchRules()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, teams);
        QFETCH(QStringList, agents);
        const ProjectMemberCandidates::Result all{
            {Candidate{ProjectMemberRef::team(QStringLiteral("growth")), QStringLiteral("Growth"), QStringLiteral("2 employees"), {}, {}},
             Candidate{ProjectMemberRef::team(QStringLiteral("sales")), QStringLiteral("Sales"), QStringLiteral("1 employee"), {}, {}}},
            {Candidate{ProjectMemberRef::agent(QStringLiteral("a1")), QStringLiteral("Ada"), QStringLiteral("Runs stands"), {}, {}},
             Candidate{ProjectMemberRef::agent(QStringLiteral("a2")), QStringLiteral("Eve"), QStringLiteral("Writes offers"), {}, {}},
             Candidate{ProjectMemberRef::agent(QStringLiteral("a3")), QStringLiteral("Offerman"), QStringLiteral("Sells"), {}, {}}},
        };
        // The filter is static and gets the whole list, so these rows need neither a sheet nor a
        // server.
        const auto found = ProjectAddMemberSheetModel::filter(all, query);
        QCOMPARE(idsOf(found.teams), teams);
        QCOMPARE(idsOf(found.agents), agents);
    }
};

QTEST_MAIN(TestProjectAddMemberSheetModel)
#include "tst_ProjectAddMemberSheetModel.moc"
