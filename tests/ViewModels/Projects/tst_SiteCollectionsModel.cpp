#include "FakeProjectReads.h"
#include "TestSupport.h"
#include "ViewModels/Projects/SiteCollectionsModel.h"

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

// The site-forms card reads once per showing: an answer or a refusal both count as read,
// while a read cut short by the card going leaves the next appearance to read again.
class TestSiteCollectionsModel : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    int reads = 0;
    bool refuse = false;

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
        clock = std::make_unique<ManualClock>();
        reads = 0;
        refuse = false;
    }
    void cleanup() { drainEvents(); }

    void readOnce_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("shown");
        QTest::newRow("answered") << false << 1;
        QTest::newRow("refused") << true << 0;
    }
    void readOnce()
    {
        QFETCH(bool, refused);
        QFETCH(int, shown);
        refuse = refused;
        auto model = makeModel();
        QVERIFY(!model->loaded());
        model->appear();
        model->appear(); // a second showing while the read runs joins it
        QCOMPARE(reads, 1);
        clock->advance(10ms);
        QVERIFY(model->loaded());
        QCOMPARE(model->collections().size(), shown);
        model->disappear();
        model->appear();
        QCOMPARE(reads, 1);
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
        QCOMPARE(reads, 2);
        clock->advance(10ms);
        QVERIFY(model->loaded());
        QCOMPARE(model->collections().first().collection, QStringLiteral("Wholesale inquiries"));
    }

    void detailLine_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("line");
        QTest::newRow("one, nothing else") << qint64(1) << QString() << QString() << "1 submission";
        QTest::newRow("none yet, into a table") << qint64(0) << " Leads " << QString() << "0 submissions \u00B7 into Leads";
        QTest::newRow("many, with the day") << qint64(231) << "Subscribers" << "2026-12-18T21:05:44Z"
                                            << "231 submissions \u00B7 into Subscribers \u00B7 last 18 Dec";
        QTest::newRow("an unreadable day is left out") << qint64(2) << QString() << "yesterday" << "2 submissions";
    }
    void detailLine()
    {
        QFETCH(qint64, received);
        QFETCH(QString, table);
        QFETCH(QString, last);
        QFETCH(QString, line);
        SiteCollection collection = form(QStringLiteral("Form"), received);
        if (!table.isEmpty())
            collection.tableName = table;
        if (!last.isEmpty())
            collection.lastReceivedAt = last;
        QCOMPARE(SiteCollectionsModel::detailLine(collection, QLocale(QLocale::English), QTimeZone::utc()), line);
    }
};

QTEST_MAIN(TestSiteCollectionsModel)
#include "tst_SiteCollectionsModel.moc"
