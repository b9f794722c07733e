// One showing of a chat's artifacts panel: which messages it lists, the shelf files it
// adds (those no artifact stands for, compared by address), which types the chips offer
// and what the filter leaves, the endpoint per kind of chat, a failed shelf that says
// nothing, and where a shelf file's link may lead.

#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString files = QStringLiteral("https://files.example.com/");

ChatMessage message(qint64 id, const QJsonObject& metadata, const QString& role = QStringLiteral("assistant"))
{
    return ChatMessage::fromJson(QJsonObject{{QStringLiteral("id"), id},
                                             {QStringLiteral("role"), role},
                                             {QStringLiteral("content"), QStringLiteral("message %1").arg(id)},
                                             {QStringLiteral("metadata"), metadata}});
}

// An artifact message of the given metadata key ("document", "image", "video") at an address.
ChatMessage artifact(qint64 id, const char* key, const QString& name, const QString& url)
{
    return message(id, {{QLatin1String(key), QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("url"), url}}}});
}

QJsonObject shelfFile(const QString& url, const QString& name = QString(), const QString& kind = QString())
{
    QJsonObject file{{QStringLiteral("url"), url}};
    if (!name.isEmpty())
        file.insert(QStringLiteral("name"), name);
    if (!kind.isEmpty())
        file.insert(QStringLiteral("kind"), kind);
    return file;
}

std::string shelfReply(const QJsonArray& list)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("files"), list}}).toJson(QJsonDocument::Compact).toStdString();
}

QStringList urls(const QList<AgentFileItem>& list)
{
    QStringList out;
    for (const AgentFileItem& file : list)
        out.append(file.url);
    return out;
}

QList<qint64> ids(const QList<ChatArtifactsPanelModel::Item>& items)
{
    QList<qint64> out;
    for (const ChatArtifactsPanelModel::Item& item : items)
        out.append(item.message.id);
    return out;
}

} // namespace

class tst_ChatArtifactsPanelModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ChatArtifactsPanelModel> model;
    QList<std::pair<qint64, QString>> opened; // message id, artifact type
    QList<QUrl> addresses;

    ChatArtifactsPanelModel& make(QList<ChatMessage> messages, const QString& agentID = QStringLiteral("ada"),
                                  const QString& teamSlug = QString())
    {
        model = std::make_unique<ChatArtifactsPanelModel>(
            std::move(messages), teamSlug.isEmpty() ? ChatSurface::solo : ChatSurface::team, agentID, teamSlug,
            [this](const ChatMessage& m, const MessagePresentation& p) { opened.append({m.id, p.artifact->type}); },
            [this](const QUrl& url) { addresses.append(url); }, ArtifactShelfService(*f->client));
        return *model;
    }
    // Starts the showing and waits for its shelf.
    void startAndLoad()
    {
        model->start();
        QTRY_VERIFY(!model->isLoadingShelf());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        opened.clear();
        addresses.clear();
    }
    void cleanup()
    {
        endAndDrain(model);
        AddressOpener::setOpener({});
        f.reset();
    }

    // Only messages with an artifact and its open action are listed, in chat order.
    void scanKeepsOpenableArtifacts()
    {
        make({artifact(1, "document", QStringLiteral("Plan.pdf"), files + QStringLiteral("plan.pdf")),
              message(2, {}),
              message(3, {{QStringLiteral("document"), QJsonObject{{QStringLiteral("name"), QStringLiteral("No address")}}}}),
              message(4, {{QStringLiteral("artifact"), QJsonObject{{QStringLiteral("kind"), QStringLiteral("note")},
                                                                   {QStringLiteral("id"), QStringLiteral("note_1")},
                                                                   {QStringLiteral("name"), QStringLiteral("Checklist")}}}}),
              artifact(5, "image", QStringLiteral("Swatch"), files + QStringLiteral("swatch.png"))},
             QString());
        QVERIFY(!model->isScanned());
        model->start();
        QVERIFY(model->isScanned());
        QCOMPARE(ids(model->items()), (QList<qint64>{1, 4, 5}));
        QVERIFY(f->server.requests().empty()); // neither an employee nor a team: no shelf
    }

    // A shelf file at the address of a listed artifact is that artifact: listed once and
    // not counted again for the chips, even when its own name would give another type.
    void dedupeByAddress()
    {
        f->server.script("GET", "/api/v2/custom-agents/ada/files",
                         {200, shelfReply({shelfFile(files + QStringLiteral("plan.pdf"), QStringLiteral("Plan as a sheet.xlsx")),
                                           shelfFile(files + QStringLiteral("notes.md")),
                                           shelfFile(files + QStringLiteral("swatch.png")),
                                           shelfFile(files + QStringLiteral("clip.mp4"))})});
        make({artifact(1, "document", QStringLiteral("Plan.pdf"), files + QStringLiteral("plan.pdf")),
              artifact(2, "image", QStringLiteral("Swatch"), files + QStringLiteral("swatch.png"))});
        startAndLoad();
        QCOMPARE(model->serverFiles().size(), 4);
        QCOMPARE(urls(model->extraFromServer()), (QStringList{files + QStringLiteral("notes.md"), files + QStringLiteral("clip.mp4")}));
        QCOMPARE(model->presentTypes(), (QStringList{QStringLiteral("pdf"), QStringLiteral("document"),
                                                     QStringLiteral("image"), QStringLiteral("video")}));
    }

    // Which types the chips offer and what a filter leaves: artifacts first, then shelf
    // files, each in its own order; a filter whose type is not present filters nothing.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QList<qint64>>("items");
        QTest::addColumn<QStringList>("shelf");
        const QStringList present{QStringLiteral("pdf"), QStringLiteral("image"), QStringLiteral("file")};
        const QStringList allShelf{QStringLiteral("https://files.example.com/b.png"), QStringLiteral("not an address"),
                                   QStringLiteral("https://files.example.com/c.zip")};
        QTest::newRow("no filter") << QString() << present << false << QList<qint64>{1, 2, 3} << allShelf;
        QTest::newRow("image") << QStringLiteral("image") << present << true << QList<qint64>{2}
                               << QStringList{QStringLiteral("https://files.example.com/b.png")};
        // The unreadable address counts: it is a "file" by its name.
        QTest::newRow("file") << QStringLiteral("file") << present << true << QList<qint64>{}
                              << QStringList{QStringLiteral("not an address"), QStringLiteral("https://files.example.com/c.zip")};
        QTest::newRow("a type not present") << QStringLiteral("video") << present << false << QList<qint64>{1, 2, 3}
                                            << allShelf;
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, present);
        QFETCH(bool, active);
        QFETCH(QList<qint64>, items);
        QFETCH(QStringList, shelf);
        f->server.script("GET", "/api/v2/custom-agents/ada/files",
                         {200, shelfReply({shelfFile(files + QStringLiteral("b.png")),
                                           shelfFile(QStringLiteral("not an address")),
                                           shelfFile(files + QStringLiteral("c.zip"))})});
        make({artifact(1, "document", QStringLiteral("Plan.pdf"), files + QStringLiteral("plan.pdf")),
              artifact(2, "image", QStringLiteral("Swatch"), files + QStringLiteral("swatch.png")),
              artifact(3, "document", QStringLiteral("Report.pdf"), files + QStringLiteral("report.pdf"))});
        startAndLoad();
        model->setTypeFilter(filter);
        QCOMPARE(model->presentTypes(), present);
        QCOMPARE(model->typeFilterActive(), active);
        QCOMPARE(ids(model->shownItems()), items);
        QCOMPARE(urls(model->shownServerFiles()), shelf);
    }

    // An employee chat asks the employee's shelf, a team chat the team's, and the
    // identifier goes into the path as one segment.
    void shelfEndpoint_data()
    {
        QTest::addColumn<QString>("agentID");
        QTest::addColumn<QString>("teamSlug");
        QTest::addColumn<QString>("path"); // empty: nothing asked
        QTest::newRow("employee") << QStringLiteral("a/1") << QString() << QStringLiteral("/api/v2/custom-agents/a%2F1/files");
        QTest::newRow("team") << QString() << QStringLiteral("growth") << QStringLiteral("/api/v2/teams/growth/files");
        QTest::newRow("neither") << QString() << QString() << QString();
    }
    void shelfEndpoint()
    {
        QFETCH(QString, agentID);
        QFETCH(QString, teamSlug);
        QFETCH(QString, path);
        f->server.script("GET", "/api/v2/custom-agents/a/1/files", {200, shelfReply({shelfFile(files + QStringLiteral("a.pdf"))})});
        f->server.script("GET", "/api/v2/teams/growth/files", {200, shelfReply({shelfFile(files + QStringLiteral("t.pdf"))})});
        make({}, agentID, teamSlug);
        startAndLoad();
        const auto sent = f->server.requests();
        QCOMPARE(int(sent.size()), path.isEmpty() ? 0 : 1);
        if (!path.isEmpty()) {
            QCOMPARE(QString::fromStdString(sent.front().target), path);
            QCOMPARE(model->serverFiles().size(), 1);
        }
        // Shown again the panel does not ask again.
        model->start();
        QCOMPARE(f->server.requests().size(), sent.size());
    }

    // The kept panel shown again: the chat's messages as they stand are scanned and the shelf
    // asked again; the type filter stays; only what changed is signalled, and a shelf that fails
    // this time leaves the files shown.
    void shownAgain()
    {
        f->server.script("GET", "/api/v2/custom-agents/ada/files", {200, shelfReply({shelfFile(files + QStringLiteral("a.md"))})});
        const ChatMessage plan = artifact(1, "document", QStringLiteral("Plan.pdf"), files + QStringLiteral("plan.pdf"));
        make({plan});
        startAndLoad();
        model->setTypeFilter(QStringLiteral("pdf"));
        QSignalSpy changed(model.get(), &ChatArtifactsPanelModel::changed);

        model->showAgain({plan});
        QTRY_VERIFY(!model->isLoadingShelf());
        QCOMPARE(f->server.requests("GET", "/api/v2/custom-agents/ada/files").size(), size_t(2));
        QCOMPARE(changed.count(), 0);

        const ChatMessage swatch = artifact(2, "image", QStringLiteral("Swatch"), files + QStringLiteral("swatch.png"));
        f->server.script("GET", "/api/v2/custom-agents/ada/files", {500, "{\"error\":\"boom\"}"});
        model->showAgain({plan, swatch});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ids(model->items()), (QList<qint64>{1, 2}));
        QCOMPARE(model->typeFilter(), QStringLiteral("pdf"));
        QCOMPARE(ids(model->shownItems()), QList<qint64>{1});
        QTRY_VERIFY(!model->isLoadingShelf());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model->serverFiles().size(), 1);

        f->server.script("GET", "/api/v2/custom-agents/ada/files",
                         {200, shelfReply({shelfFile(files + QStringLiteral("a.md")), shelfFile(files + QStringLiteral("b.csv"))})});
        model->showAgain({plan, swatch});
        QTRY_VERIFY(!model->isLoadingShelf());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model->serverFiles().size(), 2);
    }

    // A shelf that fails leaves the list of artifacts as it is and says nothing.
    void failedShelf_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("signed out") << 401 << QByteArray("{\"error\":\"Not signed in\"}");
        QTest::newRow("server error") << 500 << QByteArray("{\"error\":\"boom\"}");
        QTest::newRow("not an object") << 200 << QByteArray("[{\"url\":\"https://files.example.com/a.pdf\"}]");
    }
    void failedShelf()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        f->server.script("GET", "/api/v2/custom-agents/ada/files", {status, body.toStdString()});
        make({artifact(1, "document", QStringLiteral("Plan.pdf"), files + QStringLiteral("plan.pdf"))});
        startAndLoad();
        QVERIFY(model->serverFiles().isEmpty());
        QCOMPARE(ids(model->shownItems()), QList<qint64>{1});
        QCOMPARE(model->presentTypes(), QStringList{QStringLiteral("pdf")});
    }

    // The panel goes while its shelf is on its way: the late reply changes nothing.
    void endsWhileLoading()
    {
        HeldReply held;
        f->server.handle("GET", "/api/v2/custom-agents/ada/files", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(shelfReply({shelfFile(QStringLiteral("https://files.example.com/a.pdf"))}), "application/json");
        });
        make({});
        model->start();
        QTRY_COMPARE(f->server.requests().size(), size_t(1));
        QVERIFY(model->isLoadingShelf());
        endAndDrain(model);
        held.release();
        drainEvents();
    }

    // An artifact row opens through the chat's own action with its message and
    // presentation.
    void openItem()
    {
        make({artifact(7, "image", QStringLiteral("Swatch"), files + QStringLiteral("swatch.png"))}, QString());
        model->start();
        model->openItem(model->items().at(0));
        QCOMPARE(opened, (QList<std::pair<qint64, QString>>{{7, QStringLiteral("image")}}));
    }

    // A shelf link leaves only as an absolute web address; a path is the service's. No
    // other address reaches the chat's opener, nor the desktop's.
    void shelfLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opens"); // empty: nothing opens
        QTest::newRow("https") << QStringLiteral("https://files.example.com/a.pdf") << QStringLiteral("https://files.example.com/a.pdf");
        QTest::newRow("http in capitals") << QStringLiteral("HTTP://files.example.com/a.pdf")
                                          << QStringLiteral("http://files.example.com/a.pdf");
        QTest::newRow("a path of the service") << QStringLiteral("/uploads/a.pdf") << QStringLiteral("BASE/uploads/a.pdf");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("file on a host") << QStringLiteral("file://server/share/a.pdf") << QString();
        QTest::newRow("an application's scheme") << QStringLiteral("orvane://open?agent=1") << QString();
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("data") << QStringLiteral("data:text/html,hi") << QString();
        QTest::newRow("not an address") << QStringLiteral("not an address") << QString();
    }
    void shelfLinks()
    {
        QFETCH(QString, url);
        QFETCH(QString, opens);
        QList<QUrl> desktop;
        AddressOpener::setOpener([&desktop](const QUrl& u) { desktop.append(u); });
        make({}, QString());
        AgentFileItem file;
        file.url = url;
        const QString root = f->baseURL().toString(QUrl::StripTrailingSlash);
        const QString expected = QString(opens).replace(QStringLiteral("BASE"), root);
        QCOMPARE(model->openFile(file), !opens.isEmpty());
        QCOMPARE(addresses, opens.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(expected)});
        QVERIFY(desktop.isEmpty());
    }

    // Row texts: the subtitle of an artifact is its type capitalised; a shelf file made for
    // a goal says so whatever its kind, else its kind (or "file") capitalised.
    void subtitles_data()
    {
        QTest::addColumn<QString>("kind");   // null: none
        QTest::addColumn<QString>("goalID"); // null: none
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("goal") << QStringLiteral("site") << QStringLiteral("g1") << QStringLiteral("From a goal");
        QTest::newRow("empty goal") << QStringLiteral("site") << QString("") << QStringLiteral("Site");
        QTest::newRow("no kind") << QString() << QString() << QStringLiteral("File");
        QTest::newRow("two words, odd case") << QStringLiteral("google DOC") << QString() << QStringLiteral("Google Doc");
        QTest::newRow("underscore is no break") << QStringLiteral("google_doc") << QString() << QStringLiteral("Google_doc");
    }
    void subtitles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, goalID);
        QFETCH(QString, subtitle);
        AgentFileItem file;
        file.url = files + QStringLiteral("a");
        if (!kind.isNull())
            file.kind = kind;
        if (!goalID.isNull())
            file.goalId = goalID;
        QCOMPARE(ChatArtifactsPanelModel::subtitle(file), subtitle);
    }
};

QTEST_GUILESS_MAIN(tst_ChatArtifactsPanelModel)
#include "tst_ChatArtifactsPanelModel.moc"
