/*
 * Checks how the raw payload of a step becomes a short text and a list of web sources. Each
 * payload goes through StepPayloadDigest::make(), which shortens web addresses to their hosts,
 * collapses white space, cuts long text and gathers one source per host. Payloads that look like
 * JSON or markup give an empty text, but their addresses still count as sources. The tables
 * compare text and hosts, and sourceAddresses() looks at the full addresses kept behind the hosts.
 */
#include "Models/Transcript/StepPayloadDigest.h"

#include <QTest>

class TestStepPayloadDigest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void digest_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hosts");

        QTest::newRow("empty") << QString() << QString() << QStringList();
        QTest::newRow("white space only") << QStringLiteral(" \n\t ") << QString() << QStringList();
        QTest::newRow("prose") << QStringLiteral("Three suppliers ship within a week.")
                               << QStringLiteral("Three suppliers ship within a week.") << QStringList();
        QTest::newRow("www host, full stop kept")
            << QStringLiteral("Prices are listed at https://www.northwind.example/pricing.")
            << QStringLiteral("Prices are listed at northwind.example.") << QStringList{QStringLiteral("northwind.example")};
        QTest::newRow("punctuation run kept in order")
            << QStringLiteral("See https://a.example/x?!… now") << QStringLiteral("See a.example?!… now")
            << QStringList{QStringLiteral("a.example")};
        QTest::newRow("same host with and without www")
            << QStringLiteral("https://www.a.example/1 and https://a.example/2") << QStringLiteral("a.example and a.example")
            << QStringList{QStringLiteral("a.example")};
        // The limit of four applies to the sources alone; the text still names all six hosts, and
        // the sources are the first four in order of appearance.
        QTest::newRow("six hosts give four sources")
            << QStringLiteral("https://a.example https://b.example https://c.example https://d.example https://e.example "
                              "https://f.example")
            << QStringLiteral("a.example b.example c.example d.example e.example f.example")
            << QStringList{QStringLiteral("a.example"), QStringLiteral("b.example"), QStringLiteral("c.example"),
                           QStringLiteral("d.example")};
        QTest::newRow("inside parentheses") << QStringLiteral("(see https://a.example/p)") << QStringLiteral("(see a.example)")
                                            << QStringList{QStringLiteral("a.example")};
        QTest::newRow("inside square brackets") << QStringLiteral("see [https://a.example/p] here")
                                                << QStringLiteral("see [a.example] here")
                                                << QStringList{QStringLiteral("a.example")};
        // The closing parenthesis ends the address, so the link keeps its markdown form around the
        // shortened host.
        QTest::newRow("markdown link") << QStringLiteral("Read [this](https://b.example/q) first")
                                       << QStringLiteral("Read [this](b.example) first") << QStringList{QStringLiteral("b.example")};
        QTest::newRow("other schemes untouched")
            << QStringLiteral("ftp://files.example/a and mailto:x@y.example") << QStringLiteral("ftp://files.example/a and mailto:x@y.example")
            << QStringList();
        // Without a host there is nothing to shorten to, so the scheme stays in the text and no
        // source is made.
        QTest::newRow("scheme without host") << QStringLiteral("https:// is the prefix")
                                             << QStringLiteral("https:// is the prefix") << QStringList();
        QTest::newRow("a no-break space ends an address")
            << QStringLiteral("See https://a.example/x\u00a0now") << QStringLiteral("See a.example now")
            << QStringList{QStringLiteral("a.example")};
        QTest::newRow("white space collapses") << QStringLiteral("one\n\ntwo   three\tfour")
                                               << QStringLiteral("one two three four") << QStringList();
        // The leading blanks do not hide the brace. The text is dropped as a dump, but the address
        // inside it still becomes a source.
        QTest::newRow("JSON object is a dump") << QStringLiteral("  {\"url\":\"https://a.example/x\"}") << QString()
                                               << QStringList{QStringLiteral("a.example")};
        QTest::newRow("JSON array is a dump") << QStringLiteral("[1,2]") << QString() << QStringList();
        QTest::newRow("doctype in capitals") << QStringLiteral("Page: <!DOCTYPE html><p>hi</p>") << QString() << QStringList();
        QTest::newRow("source_url marker") << QStringLiteral("result \"source_url\" https://c.example") << QString()
                                           << QStringList{QStringLiteral("c.example")};
        // The quoted word counts as a marker of a dump when a colon follows; the next row has the
        // same word without one and is kept as prose.
        QTest::newRow("content marker") << QStringLiteral("x \"content\": \"y\"") << QString() << QStringList();
        QTest::newRow("content without colon is prose") << QStringLiteral("the \"content\" here")
                                                        << QStringLiteral("the \"content\" here") << QStringList();
        QTest::newRow("rss marker") << QStringLiteral("feed: <rss version='2.0'>") << QString() << QStringList();
    }
    void digest()
    {
        QFETCH(QString, payload);
        QFETCH(QString, text);
        QFETCH(QStringList, hosts);
        const StepPayloadDigest d = StepPayloadDigest::make(payload);
        QCOMPARE(d.text, text);
        QStringList got;
        for (const StepSource& source : d.sources)
            got.append(source.host);
        // List comparison covers order as well as content, so the hosts must come in the order in
        // which the payload names them.
        QCOMPARE(got, hosts);
    }

    // The source keeps the address as found, less its trailing punctuation, and the first
    // address of a host wins.
    void sourceAddresses()
    {
        const StepPayloadDigest d =
            StepPayloadDigest::make(QStringLiteral("At https://www.a.example/p?q=1. Also https://a.example/other; fine"));
        QCOMPARE(d.sources.size(), 1);
        QCOMPARE(d.sources[0].url, QUrl(QStringLiteral("https://www.a.example/p?q=1")));
        QCOMPARE(d.sources[0].id(), QStringLiteral("https://www.a.example/p?q=1"));

        const StepPayloadDigest bracketed =
            StepPayloadDigest::make(QStringLiteral("see (https://a.example/p) and [https://b.example/q]"));
        // Neither the parenthesis nor the square bracket that closes around an address may end up
        // in its URL.
        QCOMPARE(bracketed.sources.size(), 2);
        QCOMPARE(bracketed.sources[0].url, QUrl(QStringLiteral("https://a.example/p")));
        QCOMPARE(bracketed.sources[1].url, QUrl(QStringLiteral("https://b.example/q")));
    }

    void cutAt240_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("text");
        // The limit is 240 characters with the ellipsis counted in: 240 letters pass whole, while
        // 300 become 239 letters and the ellipsis, again 240.
        QTest::newRow("240 kept whole") << QString(240, QLatin1Char('a')) << QString(240, QLatin1Char('a'));
        QTest::newRow("300 cut to 239 and an ellipsis")
            << QString(300, QLatin1Char('a')) << QString(239, QLatin1Char('a')) + QStringLiteral("\u2026");
        // Characters, not UTF-16 units: an emoji flag is one character.
        const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
        // One flag is two code points, or four UTF-16 units. 241 flags are one character over the
        // limit, so 239 flags and the ellipsis remain; a cut by units would stop after about 60
        // flags and could split one.
        QTest::newRow("flags count as one each") << flag.repeated(241) << flag.repeated(239) + QStringLiteral("\u2026");
    }
    void cutAt240()
    {
        QFETCH(QString, payload);
        QFETCH(QString, text);
        QCOMPARE(StepPayloadDigest::make(payload).text, text);
    }
};

QTEST_GUILESS_MAIN(TestStepPayloadDigest)
#include "tst_StepPayloadDigest.moc"
