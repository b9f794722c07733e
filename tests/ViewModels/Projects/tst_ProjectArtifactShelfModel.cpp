// A project's shelf of delivered artifacts: what the type key and the name filter leave and
// how the header counts it, which of two overlapping loads decides the list, the sign-in
// notice, and that renaming and hiding send one request for the artifact they were given.

#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>

namespace {

const QString slug = QStringLiteral("ceramics-webshop");
const std::string shelfPath = "/api/v2/projects/ceramics-webshop/artifacts";

QJsonObject item(const QString& url, const QString& name, const QString& kind = QStringLiteral("document"))
{
    return {{QStringLiteral("url"), url}, {QStringLiteral("name"), name}, {QStringLiteral("kind"), kind}};
}

std::string shelfReply(const QJsonArray& items)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("artifacts"), items}}).toJson(QJsonDocument::Compact).toStdString();
}

QStringList names(const QList<ProjectArtifact>& artifacts)
{
    QStringList out;
    for (const ProjectArtifact& artifact : artifacts)
        out.append(artifact.displayName());
    return out;
}

// Twelve artifacts: three sites, four PDFs, two pictures, three sheets.
QJsonArray twelve()
{
    const QString at = QStringLiteral("https://files.example.com/");
    return {item(at + QStringLiteral("s1"), QStringLiteral("Shop front"), QStringLiteral("site")),
            item(at + QStringLiteral("s2"), QStringLiteral("Landing page"), QStringLiteral("Site")),
            item(at + QStringLiteral("s3"), QStringLiteral("Order form"), QStringLiteral("site")),
            item(at + QStringLiteral("faq.pdf"), QStringLiteral("Shipping FAQ")),
            item(at + QStringLiteral("terms.pdf"), QStringLiteral("Terms of sale")),
            item(at + QStringLiteral("returns.pdf"), QStringLiteral("Returns policy")),
            item(at + QStringLiteral("care-guide.pdf"), QStringLiteral("   ")),
            item(at + QStringLiteral("glaze.png"), QStringLiteral("Glaze swatch"), QStringLiteral("image")),
            item(at + QStringLiteral("kiln.jpg"), QStringLiteral("Kiln photo"), QStringLiteral("image")),
            item(at + QStringLiteral("prices.xlsx"), QStringLiteral("Price list")),
            item(at + QStringLiteral("stock.csv"), QStringLiteral("Stock levels")),
            item(at + QStringLiteral("costs.xlsx"), QStringLiteral("Shipping costs"))};
}

QStringList allNames()
{
    QStringList out;
    for (const QJsonValue& value : twelve())
        out.append(ProjectArtifact::fromJson(value).displayName());
    return out;
}

} // namespace

class TestProjectArtifactShelfModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ProjectArtifactShelfModel> model;
    QList<QUrl> opened;

    void make()
    {
        model = std::make_unique<ProjectArtifactShelfModel>(slug, ProjectArtifactService(*f->client),
                                                            [this](const QUrl& url) { opened.append(url); });
    }
    void loadTwelve()
    {
        f->server.script("GET", shelfPath, {200, shelfReply(twelve())});
        make();
        runTask(model->load());
        QCOMPARE(model->artifacts().size(), 12);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        opened.clear();
    }
    void cleanup()
    {
        endAndDrain(model);
        f.reset();
    }

    // The type key narrows only when some artifact has it; the name filter is trimmed,
    // case-insensitive and reads the display name; the header counts shown of all.
    void filters_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("count");
        const QStringList all = allNames();
        QTest::newRow("nothing chosen") << QString() << QString() << all << "12 of 12";
        QTest::newRow("sites, a capital kind included")
            << "site" << QString() << QStringList{"Shop front", "Landing page", "Order form"} << "3 of 12";
        QTest::newRow("a type no artifact has is ignored") << "video" << QString() << all << "12 of 12";
        QTest::newRow("spaces only narrow nothing") << QString() << "   " << all << "12 of 12";
        QTest::newRow("capitals find lower case")
            << QString() << "SHIPPING" << QStringList{"Shipping FAQ", "Shipping costs"} << "2 of 12";
        QTest::newRow("a blank name is found by its address")
            << "pdf" << " care " << QStringList{"care-guide.pdf"} << "1 of 12";
        QTest::newRow("type and name together") << "sheet" << "price" << QStringList{"Price list"} << "1 of 12";
        QTest::newRow("nothing matches") << "image" << "faq" << QStringList{} << "0 of 12";
    }
    void filters()
    {
        QFETCH(QString, type);
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QFETCH(QString, count);
        loadTwelve();
        model->setTypeFilter(type);
        model->setFilter(filter);
        QCOMPARE(names(model->shown()), shown);
        QCOMPARE(model->countText(), count);
        QCOMPARE(model->presentTypes(), (QStringList{"site", "pdf", "sheet", "image"}));
    }

    // The name filter appears from nine artifacts on; an empty shelf has no count.
    void filterFieldFromNine()
    {
        QJsonArray items;
        f->server.script("GET", shelfPath, {200, shelfReply(items)});
        make();
        runTask(model->load());
        QVERIFY(model->countText().isEmpty());
        QVERIFY(!model->showsFilterField());
        for (int i = 0; i < 8; ++i)
            items.append(item(QStringLiteral("https://f.example/%1.pdf").arg(i), QStringLiteral("File %1").arg(i)));
        f->server.script("GET", shelfPath, {200, shelfReply(items)});
        runTask(model->load());
        QVERIFY(!model->showsFilterField());
        items.append(item(QStringLiteral("https://f.example/8.pdf"), QStringLiteral("File 8")));
        f->server.script("GET", shelfPath, {200, shelfReply(items)});
        runTask(model->load());
        QVERIFY(model->showsFilterField());
    }

    // Refresh pressed twice: the first load's reply comes last and is dropped, since the
    // load started last decides the list.
    void lastStartedLoadWins()
    {
        HeldReply first;
        std::atomic<int> calls = 0;
        f->server.handle("GET", shelfPath, [first, &calls](const httplib::Request&, httplib::Response& res) {
            if (calls++ == 0) {
                first.wait();
                res.set_content(shelfReply({item(QStringLiteral("https://f.example/old.pdf"), QStringLiteral("Old"))}),
                                "application/json");
                return;
            }
            res.set_content(shelfReply({item(QStringLiteral("https://f.example/new.pdf"), QStringLiteral("New"))}),
                            "application/json");
        });
        make();
        model->load();
        QTRY_COMPARE(calls.load(), 1);
        runTask(model->load());
        QCOMPARE(names(model->artifacts()), QStringList{"New"});
        QVERIFY(!model->loading());
        first.release();
        drainEvents();
        QCOMPARE(names(model->artifacts()), QStringList{"New"});
        QVERIFY(!model->loading());
    }

    // A refused session shows the sign-in notice; the list an earlier load brought stays
    // counted, and no error line is written.
    void unauthorizedShowsSignIn()
    {
        loadTwelve();
        f->server.script("GET", shelfPath, {401, R"({"error":"not signed in"})"});
        runTask(model->load());
        QVERIFY(model->needsLogin());
        QVERIFY(model->errorText().isEmpty());
        QCOMPARE(model->countText(), QStringLiteral("12 of 12"));
        f->server.script("GET", shelfPath, {500, R"({"error":"shelf is resting"})"});
        runTask(model->load());
        QVERIFY(!model->needsLogin());
        QCOMPARE(model->errorText(), QStringLiteral("shelf is resting"));
    }

    // Rename sends one request with the artifact it was given, trimmed, then reloads; an
    // all-blank name sends nothing.
    void renameSendsOneRequest()
    {
        loadTwelve();
        f->server.script("PATCH", shelfPath, {200, "{}"});
        const ProjectArtifact faq = model->artifacts().at(3);
        const size_t before = f->server.requests().size();
        runTask(model->rename(faq, QStringLiteral("  \n")));
        QCOMPARE(f->server.requests().size(), before);

        runTask(model->rename(faq, QStringLiteral("  Shipping questions \n")));
        const auto patches = f->server.requests("PATCH", shelfPath);
        QCOMPARE(patches.size(), size_t(1));
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(patches.at(0).body)).object();
        QCOMPARE(body.value(QStringLiteral("url")).toString(), faq.url);
        QCOMPARE(body.value(QStringLiteral("title")).toString(), QStringLiteral("Shipping questions"));
        QCOMPARE(f->server.requests("GET", shelfPath).size(), size_t(2)); // the reload
    }

    // Hide sends one request for its artifact and drops every item with that address
    // without a reload; a failure keeps the list and names it.
    void hideSendsOneRequest()
    {
        QJsonArray items = twelve();
        items.append(item(QStringLiteral("https://files.example.com/faq.pdf"), QStringLiteral("FAQ copy")));
        f->server.script("GET", shelfPath, {200, shelfReply(items)});
        make();
        runTask(model->load());
        f->server.script("DELETE", shelfPath, {200, "{}"});
        const ProjectArtifact faq = model->artifacts().at(3);
        runTask(model->hide(faq));
        const auto deletes = f->server.requests("DELETE", shelfPath);
        QCOMPARE(deletes.size(), size_t(1));
        QCOMPARE(QString::fromStdString(deletes.at(0).params.find("url")->second), faq.url);
        QCOMPARE(model->artifacts().size(), 11);
        QVERIFY(!names(model->artifacts()).contains(QStringLiteral("FAQ copy")));
        QCOMPARE(f->server.requests("GET", shelfPath).size(), size_t(1));

        f->server.script("DELETE", shelfPath, {500, "{}"});
        runTask(model->hide(model->artifacts().at(0)));
        QCOMPARE(model->artifacts().size(), 11);
        QCOMPARE(model->errorText(), QStringLiteral("HTTP 500"));
    }

    // Only an http or https address with a host links (a path is the service's); "Copy
    // link" keeps the address as sent.
    void links_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("links");
        QTest::newRow("https") << "https://files.example.com/a.pdf" << true;
        QTest::newRow("a path of the service") << "/files/a.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https:///a.pdf" << false;
    }
    void links()
    {
        QFETCH(QString, address);
        QFETCH(bool, links);
        make();
        ProjectArtifact artifact;
        artifact.url = address;
        QCOMPARE(model->open(artifact), links);
        QCOMPARE(opened.size(), links ? 1 : 0);
        if (links)
            QVERIFY(opened.at(0).scheme().startsWith(QLatin1String("http")));
    }

    // The meta line: who, "from a goal", the day; nothing for what is absent or unreadable.
    void metaLine()
    {
        ProjectArtifact artifact;
        artifact.url = QStringLiteral("https://f.example/a.pdf");
        QVERIFY(ProjectArtifactShelfModel::metaItems(artifact).isEmpty());
        artifact.by = QStringLiteral("Mira");
        artifact.goalID = QStringLiteral("g_7");
        artifact.createdAt = QStringLiteral("2026-03-07T23:30:00Z");
        QCOMPARE(ProjectArtifactShelfModel::metaItems(artifact, QLocale(QLocale::English), QTimeZone::utc()),
                 (QStringList{"Mira", "from a goal", "7 Mar"}));
        artifact.createdAt = QStringLiteral("yesterday");
        QCOMPARE(ProjectArtifactShelfModel::metaItems(artifact, QLocale(QLocale::English), QTimeZone::utc()).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestProjectArtifactShelfModel)
#include "tst_ProjectArtifactShelfModel.moc"
