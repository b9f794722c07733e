// The project screen's overview against the stand-in: saving the brief and the profile (which
// parts go, in which order, and what a refused part leaves), reading the profile again, and
// adding links and files to the materials.
#include "FakeProjectReads.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString classes = QStringLiteral("pottery-classes");      // no brief, no profile yet
const QString wholesale = QStringLiteral("wholesale-partners"); // its profile cannot be saved now

// Sets just the two fields the tests vary; the rest of the overview keeps its defaults, so a
// serialized profile holds no other text typed by a test.
ProjectOverview edited(const QString& description, const QString& audience)
{
    ProjectOverview o;
    o.description = description;
    o.productAudience = audience;
    return o;
}

// A coroutine that fails inside its task: QCoro stores the exception and rethrows it where the
// task is awaited, as with a real request that was refused. T has to be default constructible for
// the co_return.
template <class T>
QCoro::Task<T> refused(APIError error)
{
    throw error;
    // Not reached, but a co_return in the body is what makes this function a coroutine. Without it
    // the throw would leave the call itself, before the caller had a task to await.
    co_return T{};
}

// Fills only the blocks and leaves the rest of the reply at its defaults. The text carries no
// heading, and contextRetry() expects the whole of it to come back as the audience.
QCoro::Task<ProjectMemoryResponse> blocksOnly()
{
    ProjectMemoryResponse memory;
    memory.blocks = QMap<QString, QString>{{QStringLiteral("shared_md"), QStringLiteral("Shops in Berlin and Hamburg")}};
    co_return memory;
}

} // namespace

class TestProjectDetailModelOverview : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // Holds the cookie file of signedOut, apart from the signed-in client's session, and the files
    // that the upload test writes.
    QTemporaryDir m_elsewhere;
    // Owns the server and the signed-in client that the directory and the model's services work
    // through, so it has to outlive both.
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<AgentListViewModel> directory;
    // A client that no test signs in. Edits sent through it do reach the server and are recorded
    // there, but are turned down.
    std::unique_ptr<APIClient> signedOut;
    std::unique_ptr<ProjectDetailModel> model;
    // Counts the calls of onUnauthorized, so a test can tell one report of a lost session from
    // two.
    int signOuts = 0;
    // How the memory reads: "" from the stand-in, "refused", or "blocks only" (no lists).
    QString memoryReads;

    // The screen of `slug`, loaded; `edits` change what it sends.
    void open(const QString& slug, std::function<void(ProjectOverviewEdits&)> edits = {})
    {
        ProjectDetailModel::Services environment;
        environment.reads = ProjectReads::over(ProjectService(*f->client), ProjectArtifactService(*f->client),
                                               FleetActivityService(*f->client));
        // The original read is copied out before the member is replaced. If the new function
        // called environment.reads.memory instead, it would end up calling its own replacement.
        const auto memory = environment.reads.memory;
        // memoryReads is looked at on each call, not when the screen opens, so a test can let the
        // first read fail and a later one succeed on the same model.
        environment.reads.memory = [this, memory](QString slug, CancellationToken cancel) -> QCoro::Task<ProjectMemoryResponse> {
            if (memoryReads == QLatin1String("refused"))
                return refused<ProjectMemoryResponse>(APIError::server(503, QStringLiteral("Memory is resting.")));
            if (memoryReads == QLatin1String("blocks only"))
                return blocksOnly();
            return memory(std::move(slug), std::move(cancel));
        };
        environment.edits = ProjectOverviewEdits::over(ProjectService(*f->client));
        // The default argument is an empty std::function, and calling one throws
        // std::bad_function_call. The edits are changed before the environment is moved into the
        // model, as that is the last point where a test can replace them.
        if (edits)
            edits(environment.edits);
        environment.sleep = clock->sleep();
        environment.onUnauthorized = [this] { ++signOuts; };
        model = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(), std::move(environment));
        model->start();
        QTRY_COMPARE(model->screen(), ProjectDetailModel::Screen::Project);
        // The feed's first read has to be over before a test takes its count from feedReads();
        // otherwise that read could be taken for the reload after a save.
        QTRY_VERIFY(!model->feed().isLoading());
    }

    // The changes the screen sent, in order ("PATCH" for the brief, "PUT" for the memory).
    QStringList changes(const QString& slug) const
    {
        // Built from what the server recorded, so a PATCH or PUT counts even when it was refused,
        // while an edit replaced by refused() leaves no trace. Paths are compared whole, which
        // keeps the project's other requests out.
        QStringList out;
        const std::string project = "/api/v2/projects/" + slug.toStdString();
        for (const RecordedRequest& r : f->server.requests()) {
            if (r.method == "PATCH" && r.path == project)
                out.append(QStringLiteral("PATCH"));
            if (r.method == "PUT" && r.path == project + "/memory")
                out.append(QStringLiteral("PUT"));
        }
        return out;
    }
    // Tests compare this count before and after a save, since opening the screen already reads the
    // feed.
    size_t feedReads(const QString& slug) const
    {
        return f->server.requests("GET", "/api/v2/projects/" + slug.toStdString() + "/events").size();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectDetailModelOverview")); }
    void init()
    {
        // init() runs before every data row as well as every plain test, so a brief or profile
        // saved by one row is not what the next one starts from.
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        clock = std::make_unique<ManualClock>();
        directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*f->client));
        signedOut = std::make_unique<APIClient>(f->baseURL(), m_elsewhere.filePath(QStringLiteral("cookies")));
        signOuts = 0;
        memoryReads.clear();
    }
    void cleanup()
    {
        // The order matters: the model uses the directory and the client, so it goes first. Events
        // still queued are then handled while the directory and the client exist, and the fixture
        // that owns the client goes last.
        model.reset();
        drainEvents();
        directory.reset();
        f.reset();
    }

    // Which parts a save sends, what it answers and what the screen shows afterwards.
    void saveDecisions_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("refusing"); // "", "brief" or "session"
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("audience");
        QTest::addColumn<QString>("answer"); // empty: none
        // The requests the server saw, taken or not; a part can be listed here and still be
        // refused.
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("shownDescription");
        QTest::addColumn<QString>("shownAudience");
        QTest::addColumn<bool>("feedReloads");
        const QString brief = QStringLiteral("Weekend wheel classes in Gustavsberg.");
        const QString audience = QStringLiteral("Beginners from Stockholm");
        // The stored brief and profile are empty, and so are "  \n" and "\t" once trimmed. Neither
        // part counts as changed, so there is no request and no reason to read the feed again.
        QTest::newRow("only blanks at the ends differ: nothing is sent")
            << classes << QString() << QStringLiteral("  \n") << QStringLiteral("\t") << QString() << QStringList()
            << QString() << QString() << false;
        QTest::newRow("only the description") << classes << QString() << QStringLiteral("  ") + brief + QStringLiteral("\n")
                                              << QString() << QString() << QStringList{"PATCH"} << brief << QString() << true;
        QTest::newRow("only the profile") << classes << QString() << QString() << QStringLiteral(" ") + audience
                                          << QString() << QStringList{"PUT"} << QString() << audience << true;
        QTest::newRow("both, the brief first") << classes << QString() << brief << audience << QString()
                                               << QStringList{"PATCH", "PUT"} << brief << audience << true;
        // The two parts are not one transaction. The PATCH is kept although the PUT after it
        // fails, so the new description shows, the audience goes back to empty, and the feed
        // reloads for the half that was saved.
        QTest::newRow("half-way: the brief saves, the profile is refused")
            << wholesale << QString() << brief << audience << QStringLiteral("Project context could not be saved.")
            << QStringList{"PATCH", "PUT"} << brief << QString() << true;
        // A refused brief does not stop the profile from being sent. Only PUT is listed because
        // the brief's failure is injected in the test and its request does not reach the server.
        QTest::newRow("the brief is refused, the profile saves")
            << classes << QStringLiteral("brief") << brief << audience << QStringLiteral("Description could not be saved.")
            << QStringList{"PUT"} << QString() << audience << true;
        // Both requests reach the server and both are turned down, so the answer joins the two
        // messages with a space, the screen returns to what was stored and the feed is left alone.
        QTest::newRow("both refused: the session is gone")
            << classes << QStringLiteral("session") << brief << audience
            << QStringLiteral("Description could not be saved. Project context could not be saved.")
            << QStringList{"PATCH", "PUT"} << QString() << QString() << false;
    }
    void saveDecisions()
    {
        QFETCH(QString, slug);
        QFETCH(QString, refusing);
        QFETCH(QString, description);
        QFETCH(QString, audience);
        QFETCH(QString, answer);
        QFETCH(QStringList, sent);
        QFETCH(QString, shownDescription);
        QFETCH(QString, shownAudience);
        QFETCH(bool, feedReloads);
        // Capturing by reference is fine here because open() calls this function before it
        // returns. The replacement for updateBrief outlives that call, so it captures nothing.
        open(slug, [&](ProjectOverviewEdits& edits) {
            if (refusing == QLatin1String("brief"))
                edits.updateBrief = [](QString, QString, CancellationToken) {
                    return refused<Project>(APIError::server(500, QStringLiteral("The brief store is resting.")));
                };
            // Only the edits go through the signed-out client. The reads keep the signed-in one,
            // so the screen still loads and the session is first found gone during the save.
            if (refusing == QLatin1String("session"))
                edits = ProjectOverviewEdits::over(ProjectService(*signedOut));
        });
        // Kept from before the save, as a refused brief must leave the project with exactly this
        // text.
        const QString storedBrief = model->project()->brief;
        QVERIFY(model->memoryBlocks().isEmpty());
        const size_t feedBefore = feedReads(slug);

        const std::optional<QString> result = runTask(model->saveOverview(edited(description, audience)));

        // No answer means success. value_or() turns it into an empty string, so the rows can use
        // an empty QString for "none".
        QCOMPARE(result.value_or(QString()), answer);
        QCOMPARE(model->error(), answer);
        QCOMPARE(changes(slug), sent);
        QVERIFY(!model->overviewSaving());
        QCOMPARE(model->overview().description, shownDescription);
        QCOMPARE(model->overview().productAudience, shownAudience);
        // What is stored follows what the service took.
        const bool briefTaken = sent.contains(QStringLiteral("PATCH")) && refusing.isEmpty();
        // A PATCH in the list is not enough to call the brief taken: in the "session" row it was
        // sent and refused. In the half-way row it was taken, since there the service refuses only
        // the profile.
        QCOMPARE(model->project()->brief, briefTaken ? shownDescription : storedBrief);
        // With no audience saved there is no "shared_md" block at all. Otherwise the block has to
        // be the serialized form of the overview now on screen.
        QCOMPARE(model->memoryBlocks().value(QStringLiteral("shared_md")),
                 shownAudience.isEmpty() ? QString() : ProjectOverviewCodec::serialize(model->overview()));
        // First waits for the reload to arrive; then, once the queued events are handled, the
        // exact count below shows that a save of both parts reloads the feed once, not once for
        // each part.
        if (feedReloads)
            QTRY_COMPARE(feedReads(slug), feedBefore + 1);
        drainEvents();
        QCOMPARE(feedReads(slug), feedBefore + (feedReloads ? 1 : 0));
        // Both parts fail in the "session" row, yet the sign-out is reported a single time.
        QCOMPARE(signOuts, refusing == QLatin1String("session") ? 1 : 0);
    }

    // The directory hears the project after its brief changed.
    void theSidebarHearsTheNewBrief()
    {
        open(classes);
        QVERIFY(!runTask(model->saveOverview(edited(QStringLiteral("Wheel classes"), QString()))));
        QCOMPARE(model->headerProject()->brief, QStringLiteral("Wheel classes"));
    }

    // The description is the service's text, not the one typed.
    void theServicesDescriptionStands()
    {
        // The wrapper drops the typed text and sends another, so the service's reply differs from
        // what the editor held. A model that simply kept the typed description would fail the
        // comparison. The real function is captured by value, as the wrapper runs long after this
        // lambda has returned.
        open(classes, [this](ProjectOverviewEdits& edits) {
            const auto store = ProjectOverviewEdits::over(ProjectService(*f->client)).updateBrief;
            edits.updateBrief = [store](QString slug, QString, CancellationToken cancel) {
                return store(std::move(slug), QStringLiteral("Wheel classes (edited by the service)"), std::move(cancel));
            };
        });
        QVERIFY(!runTask(model->saveOverview(edited(QStringLiteral("Wheel classes"), QString()))));
        QCOMPARE(model->overview().description, QStringLiteral("Wheel classes (edited by the service)"));
    }

    void limits_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("audience");
        QTest::addColumn<bool>("refused");
        // The limit is inclusive: 4,000 passes and the next row, one letter longer, does not.
        QTest::newRow("a description of exactly 4,000") << QString(4000, QLatin1Char('a')) << QString() << false;
        QTest::newRow("4,001") << QString(4001, QLatin1Char('a')) << QString() << true;
        // 4,003 characters are typed: two blanks, 4,000 letters and a line break. Trimming comes
        // before counting, so 4,000 remain and the save goes through.
        QTest::newRow("blanks at the ends do not count") << QStringLiteral("  ") + QString(4000, QLatin1Char('a')) + QStringLiteral("\n")
                                                         << QString() << false;
        // U+1F3FA (amphora) is two UTF-16 units.
        QTest::newRow("a character outside the BMP counts twice")
            << QString(3999, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F3FA") << QString() << true;
        // The headings and markers count too: 7,990 letters of text make a longer document.
        QTest::newRow("the whole document counts") << QString() << QString(7990, QLatin1Char('b')) << true;
    }
    void limits()
    {
        QFETCH(QString, description);
        QFETCH(QString, audience);
        QFETCH(bool, refused);
        open(classes);
        const std::optional<QString> result = runTask(model->saveOverview(edited(description, audience)));
        QCOMPARE(result.value_or(QString()), refused ? ProjectDetailModel::overLimitText : QString());
        // A refused text must send nothing at all, so the length checks have to run before the
        // first request, not between the PATCH and the PUT.
        QCOMPARE(changes(classes).isEmpty(), refused);
        QCOMPARE(model->error(), QString()); // the limit text goes to the editor only
    }

    // A second save while one waits is answered at once and sends nothing.
    void oneSaveAtATime()
    {
        open(classes);
        // A QCoro task starts running when it is called, up to its first wait. The save is
        // therefore already under way here, before anything awaits it, and overviewSaving() is
        // true on the next line.
        auto first = model->saveOverview(edited(QStringLiteral("Wheel classes"), QString()));
        QVERIFY(model->overviewSaving());
        QCOMPARE(runTask(model->saveOverview(edited(QStringLiteral("Glaze classes"), QString()))),
                 std::optional<QString>(ProjectDetailModel::alreadySavingText));
        // The first save is finished only now, after the second was turned away, to show that the
        // refusal did not disturb it: one PATCH, with the first text.
        QVERIFY(!runTask(std::move(first)));
        QCOMPARE(changes(classes), QStringList{"PATCH"});
        QCOMPARE(model->overview().description, QStringLiteral("Wheel classes"));
    }

    // A profile that never loaded is not written over.
    void noSaveOverAProfileThatFailedToLoad()
    {
        memoryReads = QStringLiteral("refused");
        open(classes);
        // A failed memory read does not fail the whole screen: open() has already seen it reach
        // Screen::Project.
        QVERIFY(model->overviewLoadFailed());
        // The brief is held back too, although it was read without trouble; the check below finds
        // neither a PATCH nor a PUT.
        QCOMPARE(runTask(model->saveOverview(edited(QStringLiteral("Wheel classes"), QStringLiteral("Beginners")))),
                 std::optional<QString>(ProjectDetailModel::contextLoadFailedText));
        QVERIFY(changes(classes).isEmpty());
    }

    // Reading the profile again after a failed read.
    void contextRetry_data()
    {
        QTest::addColumn<QString>("reads");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("audience"); // empty: the stored profile's, as read before
        QTest::newRow("the memory reads") << QString() << true << QString() << QString();
        // For this row the earlier good read still counts for what is shown, but the model is no
        // longer ready and its error line carries the load failure.
        QTest::newRow("refused again: what is shown stays")
            << QStringLiteral("refused") << false << ProjectDetailModel::contextLoadFailedText << QString();
        // The one row where the audience changes: the block's text replaces the stored profile,
        // while the three notes from the earlier read stay.
        QTest::newRow("a reply without lists keeps the notes")
            << QStringLiteral("blocks only") << true << QString() << QStringLiteral("Shops in Berlin and Hamburg");
    }
    void contextRetry()
    {
        QFETCH(QString, reads);
        QFETCH(bool, ready);
        QFETCH(QString, error);
        QFETCH(QString, audience);
        // The first read failed; the brief editor offers "Try again".
        memoryReads = QStringLiteral("refused");
        open(QStringLiteral("ceramics-webshop"));
        QVERIFY(model->overviewLoadFailed());
        QVERIFY(model->notes().isEmpty());
        // Read once; its notes are what a reply without lists leaves.
        memoryReads.clear();
        // A good read in between gives the retry under test something to lose: three notes and a
        // stored profile.
        runTask(model->retryOverview());
        QCOMPARE(model->notes().size(), 3);
        const QString stored = model->overview().productAudience;
        QVERIFY(stored.startsWith(QLatin1String("# Ceramics webshop")));
        // Set so that the error check below means something: a successful retry has to clear this
        // text, and a failed one has to replace it with its own.
        model->setError(QStringLiteral("An earlier failure"));

        memoryReads = reads;
        runTask(model->retryOverview());
        QCOMPARE(model->overviewReady(), ready);
        QCOMPARE(model->overviewLoadFailed(), !ready);
        QCOMPARE(model->error(), error);
        QCOMPARE(model->overview().productAudience, audience.isEmpty() ? stored : audience);
        QCOMPARE(model->overview().description, model->project()->brief);
        QCOMPARE(model->notes().size(), 3);
    }

    // Without a loaded project the stored profile is read against the description shown.
    void contextRetryWithoutAProject()
    {
        // Only the project's own address is scripted to fail; the memory has a longer path and
        // still answers.
        f->server.script("GET", "/api/v2/projects/" + classes.toStdString(), {503, R"({"error":"Moving"})"});
        // Built by hand because open() waits for Screen::Project, which this model does not reach.
        // No edits are set, as nothing is saved here.
        ProjectDetailModel::Services environment;
        environment.reads = ProjectReads::over(ProjectService(*f->client), ProjectArtifactService(*f->client),
                                               FleetActivityService(*f->client));
        environment.sleep = clock->sleep();
        model = std::make_unique<ProjectDetailModel>(classes, directory->directory(), directory->navigation(), std::move(environment));
        model->start();
        QTRY_COMPARE(model->screen(), ProjectDetailModel::Screen::Failed);
        runTask(model->retryOverview());
        QVERIFY(model->overviewReady());
        // This project has no stored profile and no description is shown, so a successful read
        // gives an overview equal to a default one.
        QCOMPARE(model->overview(), ProjectOverview());
    }

    void links_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blanks around an https address") << QStringLiteral("  https://formex.se/exhibitors \n") << QString()
                                                        << QStringLiteral("https://formex.se/exhibitors");
        // The scheme is compared as typed, so capitals are turned away just like an address with
        // no scheme, and neither is sent.
        QTest::newRow("a scheme in capitals") << QStringLiteral("HTTPS://formex.se") << ProjectDetailModel::linkSchemeText << QString();
        QTest::newRow("no scheme") << QStringLiteral("formex.se") << ProjectDetailModel::linkSchemeText << QString();
        QTest::newRow("refused by the service") << QStringLiteral("http://") << ProjectDetailModel::linkFailedText
                                                << QStringLiteral("http://");
    }
    void links()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        open(classes);
        const auto result = runTask(model->addOverviewLink(typed));
        QCOMPARE(result.value_or(QString()), answer);
        const auto posts = f->server.requests("POST", "/api/v2/projects/" + classes.toStdString() + "/files");
        QCOMPARE(posts.size(), sent.isEmpty() ? size_t(0) : size_t(1));
        // The quotes make this a match on the whole JSON string, so blanks left around the address
        // would be noticed. The guard also keeps front() from being called on an empty list.
        if (!sent.isEmpty())
            QVERIFY(QString::fromStdString(posts.front().body).contains(QStringLiteral("\"") + sent + QStringLiteral("\"")));
        const bool added = answer.isEmpty();
        QCOMPARE(model->files().size(), added ? 1 : 0);
        // A wrong scheme is told only to the caller, while a refusal by the service also goes to
        // the screen's error line.
        QCOMPARE(model->error(), answer == ProjectDetailModel::linkFailedText ? answer : QString());
    }

    // An upload where the service refuses some files names each of them; the list becomes the
    // service's.
    void uploadNamesWhatWasRefused()
    {
        open(classes);
        // An empty choice is no failure: there is no message and no request.
        QVERIFY(!runTask(model->uploadOverviewFiles({})));
        QVERIFY(f->server.requests("POST", "/api/v2/projects/" + classes.toStdString() + "/files").empty());

        // The QFile closes when the lambda returns, so the bytes are on disk before the upload
        // reads them. QVERIFY contains a bare return, which is why the lambda returns nothing.
        const auto write = [this](const QString& name, const QByteArray& bytes) {
            QFile file(m_elsewhere.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(QStringLiteral("prices.csv"), "mug;249\n");
        write(QStringLiteral("setup.exe"), "MZ");
        write(QStringLiteral("install.sh"), "#!/bin/sh\n");
        const QList<QUrl> files{QUrl::fromLocalFile(m_elsewhere.filePath(QStringLiteral("prices.csv"))),
                                QUrl::fromLocalFile(m_elsewhere.filePath(QStringLiteral("setup.exe"))),
                                QUrl::fromLocalFile(m_elsewhere.filePath(QStringLiteral("install.sh")))};
        const auto result = runTask(model->uploadOverviewFiles(files));
        const QString refusal = QStringLiteral("Programs and scripts cannot be added to a project.");
        // U+2068 and U+2069 isolate each file name, so a name written right to left cannot reorder
        // the text around it. Refused files come in the order they were picked, parted by a middle
        // dot.
        const QString expected = QStringLiteral("\u2068setup.exe\u2069: ") + refusal
            + QStringLiteral(" \u00B7 \u2068install.sh\u2069: ") + refusal;
        QCOMPARE(result.value_or(QString()), expected);
        QCOMPARE(model->error(), expected);
        // Two refusals do not undo the file that was accepted: of the three picked, prices.csv is
        // in the list.
        QCOMPARE(model->files().size(), 1);
        QCOMPARE(model->files().first().name, QStringLiteral("prices.csv"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after it, as
// the next line does; without that the test would not link.
QTEST_MAIN(TestProjectDetailModelOverview)
#include "tst_ProjectDetailModelOverview.moc"
