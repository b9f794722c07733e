// A visited page as the services panel lists it: the label, the host below it only where it
// says more, and the day of the visit where its time reads, in the user's zone.

#include "ViewModels/Channels/BrowseTrailLine.h"

#include <QTest>

namespace {

// Builds a page as the service would give it, under a fixed id. Title and visit time stay
// optional, so a test can hand over an absent value and an empty one as two different cases.
BrowseHistoryItem item(const QString& url, const std::optional<QString>& title,
                       const std::optional<QString>& visitedAt = std::nullopt)
{
    BrowseHistoryItem page;
    page.id = QStringLiteral("v1");
    page.url = url;
    page.title = title;
    page.visitedAt = visitedAt;
    return page;
}

// The locale is fixed because it decides how the date reads: British English puts the day first,
// as in "7 Mar", whatever the machine running the test is set to.
const QLocale english(QLocale::English, QLocale::UnitedKingdom);

} // namespace

class TestBrowseTrailLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labels_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hostLine"); // empty: none
        QTest::newRow("titled") << "https://www.example.com/pricing" << "Pricing" << "Pricing" << "example.com";
        QTest::newRow("title trimmed") << "https://docs.example.org/a" << "  Guide \n" << "Guide" << "docs.example.org";
        QTest::newRow("blank title: the host, once") << "https://www.wikipedia.org/" << " \t" << "wikipedia.org" << "";
        // A null string stands for an absent title here, while the empty literals in the rows
        // below arrive as a title that is present but empty. Both must fall back in the same way.
        QTest::newRow("no title") << "https://github.com/acme" << QString() << "github.com" << "";
        QTest::newRow("title equal to the host") << "https://news.example/" << "news.example" << "news.example" << "";
        QTest::newRow("no host: the address") << "mailto:ada@example.com" << "" << "mailto:ada@example.com" << "";
        QTest::newRow("no address at all") << "" << "" << "" << "";
    }
    void labels()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, hostLine);
        const BrowseTrailLine line =
            BrowseTrailLine::of(item(url, title.isNull() ? std::nullopt : std::optional<QString>(title)), english);
        QCOMPARE(line.label, label);
        // The expected value is an optional, so a host line that is present but empty would fail
        // against a row that wants none.
        QCOMPARE(line.hostLine, hostLine.isEmpty() ? std::nullopt : std::optional<QString>(hostLine));
        QCOMPARE(line.url, url);
    }

    // The day in the user's zone: a visit late in the evening in UTC is the next day further east.
    void dates_data()
    {
        QTest::addColumn<QString>("visitedAt");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("date"); // empty: none
        QTest::newRow("whole seconds") << "2025-03-07T09:30:00Z" << QByteArray("UTC") << "7 Mar";
        QTest::newRow("fraction") << "2025-03-07T09:30:00.250Z" << QByteArray("UTC") << "7 Mar";
        // 01:00 at two hours ahead of UTC is 23:00 UTC on the day before, hence 1 Nov and not 2
        // Nov.
        QTest::newRow("offset") << "2025-11-02T01:00:00+02:00" << QByteArray("UTC") << "1 Nov";
        // Tokyo is nine hours ahead, so 23:30 UTC on the 7th reads 08:30 on the 8th.
        QTest::newRow("the next day east") << "2025-03-07T23:30:00Z" << QByteArray("Asia/Tokyo") << "8 Mar";
        // Without an offset the text names no definite instant, so no day can be given for a zone
        // and the date stays out.
        QTest::newRow("no zone") << "2025-03-07T09:30:00" << QByteArray("UTC") << "";
        QTest::newRow("a date alone") << "2025-03-07" << QByteArray("UTC") << "";
        QTest::newRow("words") << "yesterday" << QByteArray("UTC") << "";
        QTest::newRow("empty") << "" << QByteArray("UTC") << "";
    }
    void dates()
    {
        QFETCH(QString, visitedAt);
        QFETCH(QByteArray, zone);
        QFETCH(QString, date);
        const BrowseTrailLine line =
            BrowseTrailLine::of(item(QStringLiteral("https://a.example/"), QStringLiteral("A"), visitedAt), english,
                                QTimeZone(zone));
        QCOMPARE(line.date, date.isEmpty() ? std::nullopt : std::optional<QString>(date));
    }

    // Differs from the empty row above: the visit time is absent altogether, and the zone is left
    // to its default.
    void noVisitTimeNoDate()
    {
        QVERIFY(!BrowseTrailLine::of(item(QStringLiteral("https://a.example/"), QStringLiteral("A")), english).date);
    }
};

QTEST_GUILESS_MAIN(TestBrowseTrailLine)
#include "tst_BrowseTrailLine.moc"
