#include "Core/Foundation/DecodeError.h"
#include "ProjectScreenBench.h"
#include "Services/Projects/ProjectService.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const std::string webshopTasks = "/api/v2/projects/ceramics-webshop/tasks";

std::optional<ProjectTask> card(const ProjectDetailModel& screen, const QString& text)
{
    for (const ProjectTask& t : screen.tasks())
        if (t.text == text)
            return t;
    return std::nullopt;
}

QJsonObject lastBody(const ProjectScreenBench& b, const std::string& method, const std::string& path)
{
    const auto sent = b.f.server.requests(method, path);
    return sent.empty() ? QJsonObject() : QJsonDocument::fromJson(QByteArray::fromStdString(sent.back().body)).object();
}

} // namespace

// The task board of a project's screen over the stand-in service: a card written, given to a
// participant, dispatched and closed; the checks each action makes again; one request per
// click however fast the owner clicks; text typed while a card is on its way; and a reply
// that cannot be read.
class TestProjectTaskBoardModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectTaskBoardModel")); }
    void cleanup() { drainEvents(); }

    // A card goes from written to closed, each reply replacing the board and reloading the
    // feed; the assignee stays chosen for the next card.
    void aCardFromDraftToDone()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        ProjectTaskBoardModel& board = b.screen->taskBoard();
        QCOMPARE(board.assigneeOptions().first().value, QStringLiteral("team:content"));
        b.screen->setError(QStringLiteral("An earlier failure."));
        const size_t feedReads = b.requests("GET", "/api/v2/projects/ceramics-webshop/events");

        board.setDraft(QStringLiteral("  Glaze the new mugs \n"));
        board.setAssignee(QStringLiteral("team:content"));
        runTask(board.addTask());
        QCOMPARE(lastBody(b, "POST", webshopTasks),
                 (QJsonObject{{"text", "Glaze the new mugs"}, {"assignee_kind", "team"}, {"team_slug", "content"}}));
        std::optional<ProjectTask> added = card(*b.screen, QStringLiteral("Glaze the new mugs"));
        QVERIFY(added);
        QCOMPARE(added->status, QStringLiteral("backlog"));
        QCOMPARE(board.draft(), QString());
        QCOMPARE(board.assignee(), QStringLiteral("team:content"));
        QCOMPARE(b.screen->error(), QString());
        QCOMPARE(b.requests("GET", "/api/v2/projects/ceramics-webshop/events"), feedReads + 1);
        QCOMPARE(board.controls(*added), (ProjectTaskControls{true, true, true}));

        const std::string path = webshopTasks + "/" + added->id.toStdString();
        runTask(board.assignTask(*added, QString()));
        QCOMPARE(lastBody(b, "PATCH", path), (QJsonObject{{"assignee_kind", "none"}}));
        added = card(*b.screen, added->text);
        QCOMPARE(ProjectTaskBoardModel::assigneeLine(*added), QStringLiteral("Nobody yet"));
        QCOMPARE(board.controls(*added), (ProjectTaskControls{true, false, true}));
        runTask(board.dispatchTask(*added)); // nobody to run it: refused before sending
        QCOMPARE(b.requests("PATCH", path), size_t(1));

        const QString milo = board.assigneeOptions().at(1).value;
        runTask(board.assignTask(*added, milo));
        QCOMPARE(lastBody(b, "PATCH", path).value("assignee_kind"), QJsonValue("agent"));
        added = card(*b.screen, added->text);
        QCOMPARE(added->assigneeLabel, QStringLiteral("Milo"));
        runTask(board.dispatchTask(*added));
        QCOMPARE(lastBody(b, "PATCH", path), (QJsonObject{{"status", "pending"}}));
        added = card(*b.screen, added->text);
        QCOMPARE(added->status, QStringLiteral("pending"));
        runTask(board.closeTask(*added));
        QCOMPARE(lastBody(b, "PATCH", path), (QJsonObject{{"status", "done"}}));
        added = card(*b.screen, added->text);
        QCOMPARE(board.controls(*added), (ProjectTaskControls{}));
        QCOMPARE(b.requests("GET", "/api/v2/projects/ceramics-webshop/events"), feedReads + 5);
    }

    // Adding with nobody chosen sends the text alone; a blank text sends nothing.
    void unassignedAndBlankCards()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        ProjectTaskBoardModel& board = b.screen->taskBoard();
        board.setDraft(QStringLiteral(" \n\t"));
        QVERIFY(!board.canAdd());
        runTask(board.addTask());
        QCOMPARE(b.requests("POST", webshopTasks), size_t(0));
        board.setDraft(QStringLiteral("Count the seconds"));
        board.setAssignee(QStringLiteral("team:")); // nothing after the colon: nobody
        runTask(board.addTask());
        QCOMPARE(lastBody(b, "POST", webshopTasks), (QJsonObject{{"text", "Count the seconds"}}));
    }

    // A running card is never reassigned, whatever the row offered when it was drawn; a
    // closed project takes no new card, no assignment and no dispatch, but still closes.
    void guardsHoldWhenTheRowIsStale()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        ProjectTaskBoardModel& board = b.screen->taskBoard();
        const ProjectTask running = *card(*b.screen, QStringLiteral("Write product descriptions for the new mug series"));
        runTask(board.assignTask(running, QStringLiteral("team:content")));
        QCOMPARE(b.requests("PATCH", webshopTasks + "/" + running.id.toStdString()), size_t(0));

        runTask(ProjectService(*b.f.client).setStatus(webshop, QStringLiteral("archived")));
        b.clock.advance(ProjectDetailModel::refreshInterval); // the refresh reads the archived project
        QTRY_VERIFY(b.screen->isArchived());
        const ProjectTask pending = *card(*b.screen, QStringLiteral("Draft the shipping FAQ for Germany"));
        board.setDraft(QStringLiteral("Anything"));
        runTask(board.addTask());
        runTask(board.assignTask(pending, QString()));
        runTask(board.dispatchTask(pending));
        QCOMPARE(b.requests("POST", webshopTasks), size_t(0));
        QCOMPARE(b.requests("PATCH", webshopTasks + "/" + pending.id.toStdString()), size_t(0));
        runTask(board.closeTask(pending));
        QCOMPARE(card(*b.screen, pending.text)->status, QStringLiteral("done"));
    }

    // Two clicks before the first reply: one card, and one change of a card at a time.
    void aDoubleClickSendsOneRequest()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        ProjectTaskBoardModel& board = b.screen->taskBoard();
        const int before = int(b.screen->tasks().size());
        board.setDraft(QStringLiteral("Print the price list"));
        auto first = board.addTask();
        QVERIFY(board.isAdding());
        QVERIFY(!board.canAdd());
        auto second = board.addTask();
        runTask(std::move(first));
        runTask(std::move(second));
        QCOMPARE(b.requests("POST", webshopTasks), size_t(1));
        QCOMPARE(b.screen->tasks().size(), before + 1);

        const ProjectTask backlog = *card(*b.screen, QStringLiteral("Photograph the autumn glaze samples"));
        auto closing = board.closeTask(backlog);
        QVERIFY(board.isChanging(backlog.id));
        auto again = board.closeTask(backlog);
        auto assigning = board.assignTask(backlog, QStringLiteral("team:content"));
        runTask(std::move(closing));
        runTask(std::move(again));
        runTask(std::move(assigning));
        QCOMPARE(b.requests("PATCH", webshopTasks + "/" + backlog.id.toStdString()), size_t(1));
        QVERIFY(!board.isChanging(backlog.id));
    }

    // The card is made from the text as it stood when sent; what the owner typed on while it
    // was on its way stays in the field, for the next card.
    void typingOnWhileAddingKeepsTheNewerText()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        ProjectTaskBoardModel& board = b.screen->taskBoard();
        board.setDraft(QStringLiteral("Print the price list"));
        auto adding = board.addTask();
        QVERIFY(board.isAdding());
        board.setDraft(QStringLiteral("Print the price list in Swedish"));
        runTask(std::move(adding));
        QCOMPARE(lastBody(b, "POST", webshopTasks), (QJsonObject{{"text", "Print the price list"}}));
        QVERIFY(card(*b.screen, QStringLiteral("Print the price list")));
        QCOMPARE(board.draft(), QStringLiteral("Print the price list in Swedish"));
        QVERIFY(board.canAdd());
    }

    // A change refused because the session is gone takes the sign-in path, which ends the
    // screen: the board touches nothing of it afterwards.
    void aRefusedSessionSignsOut_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("add") << QStringLiteral("add");
        QTest::newRow("assign") << QStringLiteral("assign");
        QTest::newRow("dispatch") << QStringLiteral("dispatch");
        QTest::newRow("close") << QStringLiteral("close");
    }
    void aRefusedSessionSignsOut()
    {
        QFETCH(QString, action);
        ProjectScreenBench b;
        QTemporaryDir elsewhere;
        APIClient signedOut(b.f.baseURL(), elsewhere.filePath(QStringLiteral("cookies")));
        int signOuts = 0;
        b.onUnauthorized = [&b, &signOuts] {
            ++signOuts;
            b.screen.reset(); // as the main window does when it goes back to signing in
        };
        QVERIFY(b.open(webshop, ProjectChanges::over(ProjectService(signedOut))));
        ProjectTaskBoardModel& board = b.screen->taskBoard();
        ProjectTask assigned = *card(*b.screen, QStringLiteral("Photograph the autumn glaze samples"));
        assigned.assigneeKind = QStringLiteral("agent");
        if (action == QLatin1String("add")) {
            board.setDraft(QStringLiteral("Pack the fair samples"));
            runTask(board.addTask());
        } else if (action == QLatin1String("assign")) {
            runTask(board.assignTask(assigned, QString()));
        } else if (action == QLatin1String("dispatch")) {
            runTask(board.dispatchTask(assigned));
        } else {
            runTask(board.closeTask(assigned));
        }
        QCOMPARE(signOuts, 1);
        QVERIFY(!b.screen);
    }

    // A failure leaves the board and the draft and shows the service's words; a change made
    // but answered unreadably keeps the board, says so, and reads the board again.
    void failuresKeepTheBoard()
    {
        ProjectScreenBench b;
        ProjectChanges changes = ProjectChanges::over(ProjectService(*b.f.client));
        const auto realClose = changes.setTaskStatus;
        changes.setTaskStatus = [realClose](QString slug, QString taskId, QString status,
                                            CancellationToken cancel) -> ProjectChanges::Board {
            co_await realClose(slug, taskId, status, cancel);
            throw DecodeError(QStringLiteral("Could not read the task board after the change."));
        };
        QVERIFY(b.open(webshop, changes));
        ProjectTaskBoardModel& board = b.screen->taskBoard();

        board.setDraft(QString(2001, QLatin1Char('x'))); // longer than the service takes
        runTask(board.addTask());
        QCOMPARE(b.screen->error(), QStringLiteral("A task needs some text (2,000 characters at most)."));
        QCOMPARE(board.draft().size(), 2001);

        const QList<ProjectTask> shown = b.screen->tasks();
        const ProjectTask backlog = *card(*b.screen, QStringLiteral("Photograph the autumn glaze samples"));
        const size_t reads = b.requests("GET", webshopTasks);
        runTask(board.closeTask(backlog));
        QCOMPARE(b.screen->error(), QStringLiteral("Could not read the task board after the change."));
        QTRY_COMPARE(b.requests("GET", webshopTasks), reads + 1);
        QTRY_COMPARE(card(*b.screen, backlog.text)->status, QStringLiteral("done"));
        QCOMPARE(b.screen->tasks().size(), shown.size());
    }
};

QTEST_MAIN(TestProjectTaskBoardModel)
#include "tst_ProjectTaskBoardModel.moc"
