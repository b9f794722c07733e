/*
 * Runs SiteCollectionsModel against a fake read that sleeps on a ManualClock, so a test decides
 * when an answer arrives. makeModel() hands the model a function that counts the call and starts
 * answer(); a test then calls appear() or disappear(), moves the clock and looks at loaded(),
 * collections() and the count. The clock, the count and the refusal flag are members shared by the
 * tests and that function, and init() sets them anew before each run. The row texts need no model:
 * static functions are called on a collection parsed from JSON.
 */
#include "FakeProjectReads.h"
#include "TestSupport.h"
#include "ViewModels/Projects/SiteCollectionsModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

namespace {

SiteCollection form(const QString& name, qint64 received)
{
    SiteCollection collection;
    collection.id = name.toLower();
    collection.collection = name;
    collection.receivedCount = received;
    return collection;
}

} // namespace

// The site-forms card reads once: an answer counts as read, while a refusal or a read cut short
// by the card going leaves the next appearance to read again. And what each row says.
class TestSiteCollectionsModel : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    // Goes up when a read starts, not when it answers, so a refused or cut-short read counts too.
    int reads = 0;
    bool refuse = false;

    // The arguments are taken by value because the coroutine outlives the call that starts it. It
    // also means `refuse` is fixed when the read starts: changing the member later affects only
    // the next read.
    static QCoro::Task<QList<SiteCollection>> answer(ManualClock::Sleep sleep, bool refuse, CancellationToken cancel)
    {
        co_await sleep(10ms, cancel);
        if (refuse)
            throw APIError::server(500, QStringLiteral("Sites are resting."));
        co_return QList<SiteCollection>{form(QStringLiteral("Wholesale inquiries"), 14)};
    }

    std::unique_ptr<SiteCollectionsModel> makeModel()
    {
        return std::make_unique<SiteCollectionsModel>(QStringLiteral("shop"), [this](QString, CancellationToken cancel) {
            ++reads;
            return answer(clock->sleep(), refuse, std::move(cancel));
        });
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before each data row too, so both rows of readOnce() start with a
        // fresh clock and no reads.
        clock = std::make_unique<ManualClock>();
        reads = 0;
        refuse = false;
    }
    void cleanup() { drainEvents(); }

    void readOnce_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("readsAfter");
        // Refused row, traced: the first read throws, so 0 rows show and loaded() stays false; the
        // second appearance then brings the count to 2.
        QTest::newRow("answered: never read again") << false << 1 << 1;
        QTest::newRow("refused: the next showing reads again") << true << 0 << 2;
    }
    void readOnce()
    {
        QFETCH(bool, refused);
        QFETCH(int, shown);
        QFETCH(int, readsAfter);
        refuse = refused;
        auto model = makeModel();
        QVERIFY(!model->loaded());
        model->appear();
        model->appear(); // a second showing while the read runs joins it
        QCOMPARE(reads, 1);
        clock->advance(10ms);
        QCOMPARE(model->loaded(), !refused);
        QCOMPARE(model->collections().size(), shown);
        model->disappear();
        // Has to come before appear(), which passes the flag on to the read it starts.
        refuse = false;
        model->appear();
        QCOMPARE(reads, readsAfter);
        // In the answered row no read is waiting here; in the refused row this completes the
        // second one. Both end with the same single row.
        clock->advance(10ms);
        QVERIFY(model->loaded());
        QCOMPARE(model->collections().size(), 1);
    }

    void cutShortReadsAgain()
    {
        auto model = makeModel();
        model->appear();
        model->disappear();
        drainEvents(); // the cut-short read ends, as the health card's test lets it
        QVERIFY(!model->loaded());
        QVERIFY(model->collections().isEmpty());
        model->appear();
        // The cut-short read is the first of the two.
        QCOMPARE(reads, 2);
        clock->advance(10ms);
        QVERIFY(model->loaded());
        QCOMPARE(model->collections().first().collection, QStringLiteral("Wholesale inquiries"));
    }

    void rowTexts_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QStringList>("texts"); // title, snippet, count, last, columns
        // U+2068 and U+2069 are Unicode's directional isolates: they wrap the name in the snippet
        // and each column name, but not the title. The snippet keeps the collection's name even
        // where the table name is the title.
        QTest::newRow("a table name wins over the collection's")
            << QByteArray(R"({"id":"a","collection":"Wholesale inquiries","status":"active","table_name":"Wholesale leads",
                 "columns":[{"id":"c1","name":"Name","type":"text"},{"id":"c2","name":"Email","type":"email"}],
                 "received_count":14,"last_received_at":"2026-12-17T16:42:10Z"})")
            << QStringList{"Wholesale leads", "data-varnel-record=\"\u2068Wholesale inquiries\u2069\"", "14 rows received",
                           "\u00B7 last 17 Dec", "\u00B7 \u2068Name\u2069, \u2068Email\u2069"};
        QTest::newRow("no table name: the collection's")
            << QByteArray(R"({"id":"a","collection":"Newsletter","received_count":1})")
            << QStringList{"Newsletter", "data-varnel-record=\"\u2068Newsletter\u2069\"", "1 row received", "", ""};
        // Only an absent table name falls back to the collection's; one that is present but empty
        // is taken as it is.
        QTest::newRow("an empty table name shows empty")
            << QByteArray("{\"id\":\"a\",\"collection\":\"Newsletter\",\"table_name\":\"\",\"received_count\":0}")
            << QStringList{"", "data-varnel-record=\"\u2068Newsletter\u2069\"", "0 rows received", "", ""};
        QTest::newRow("two rows, a time with a fraction")
            << QByteArray(R"({"id":"a","collection":"x","received_count":2,"last_received_at":"2026-03-05T08:00:00.250Z"})")
            << QStringList{"x", "data-varnel-record=\"\u2068x\u2069\"", "2 rows received", "\u00B7 last 5 Mar", ""};
        QTest::newRow("a time that does not read shows none")
            << QByteArray(R"({"id":"a","collection":"x","received_count":3,"last_received_at":"yesterday"})")
            << QStringList{"x", "data-varnel-record=\"\u2068x\u2069\"", "3 rows received", "", ""};
    }
    void rowTexts()
    {
        QFETCH(QByteArray, item);
        QFETCH(QStringList, texts);
        const SiteCollection c = SiteCollection::fromJson(QJsonDocument::fromJson(item).object());
        // Same order as the "texts" column. Locale and zone are passed in, so the day shown does
        // not depend on the machine.
        const QStringList shown{SiteCollectionsModel::title(c), SiteCollectionsModel::snippet(c),
                                SiteCollectionsModel::countText(c),
                                SiteCollectionsModel::lastText(c, QLocale(QLocale::English), QTimeZone::utc()),
                                SiteCollectionsModel::columnsText(c)};
        QCOMPARE(shown, texts);
    }
};

QTEST_MAIN(TestSiteCollectionsModel)
#include "tst_SiteCollectionsModel.moc"
