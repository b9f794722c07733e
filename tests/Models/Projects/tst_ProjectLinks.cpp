#include "Models/Projects/ProjectLinks.h"

#include <QTest>

namespace {

ProjectIntakeSource readingOf(const QString& canonical)
{
    ProjectIntakeSource source;
    source.status = QStringLiteral("analyzed");
    source.canonicalUrl = canonical;
    return source;
}

} // namespace

class TestProjectLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every kind of line break, the comma and the space end a link; what remains is kept
    // only when it starts with http:// or https:// as typed.
    void typedLinks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("links");
        const QString a = QStringLiteral("https://a.example");
        const QString b = QStringLiteral("http://b.example/x");
        const QStringList both{a, b};
        QTest::newRow("line feed") << a + u'\n' + b << both;
        QTest::newRow("carriage return") << a + u'\r' + b << both;
        QTest::newRow("CR LF") << a + QStringLiteral("\r\n") + b << both;
        QTest::newRow("vertical tab") << a + QChar(0x0B) + b << both;
        QTest::newRow("form feed") << a + QChar(0x0C) + b << both;
        QTest::newRow("next line U+0085") << a + QChar(0x85) + b << both;
        QTest::newRow("line separator U+2028") << a + QChar(0x2028) + b << both;
        QTest::newRow("paragraph separator U+2029") << a + QChar(0x2029) + b << both;
        QTest::newRow("comma") << a + u',' + b << both;
        QTest::newRow("space") << a + u' ' + b << both;
        QTest::newRow("tabs around are trimmed, not split at") << u'\t' + a + QStringLiteral("\t,\t") + b + u'\t' << both;
        QTest::newRow("a tab inside keeps one chunk, which then fails")
            << QStringLiteral("x\thttps://a.example") << QStringList();
        QTest::newRow("an upper-case scheme is dropped") << QStringLiteral("HTTPS://a.example,Http://b.example")
                                                          << QStringList();
        QTest::newRow("other schemes and bare hosts are dropped")
            << QStringLiteral("ftp://a.example\nmailto:x@b.example\nwww.c.example\njavascript:alert(1)") << QStringList();
        QTest::newRow("a repeat is sent once, in its first place, and an address without a scheme is dropped")
            << QStringLiteral("https://a.example, https://a.example\nb.example") << QStringList{a};
        QTest::newRow("repeats compare exactly") << QStringLiteral("https://a.example https://a.example/")
                                                 << QStringList{a, QStringLiteral("https://a.example/")};
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("only separators") << QStringLiteral(" ,\n\r\n,, ") << QStringList();
    }
    void typedLinks()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, links);
        QCOMPARE(ProjectLinks::parsed(typed, std::nullopt), links);
    }

    void websiteFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("before the typed ones")
            << QStringLiteral("https://b.example") << QStringList{"https://site.example", "https://b.example"};
        QTest::newRow("also typed: once, first")
            << QStringLiteral("https://b.example https://site.example")
            << QStringList{"https://site.example", "https://b.example"};
        QTest::newRow("alone") << QString() << QStringList{"https://site.example"};
    }
    void websiteFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, links);
        QCOMPARE(ProjectLinks::parsed(typed, QStringLiteral("https://site.example")), links);
    }

    void websiteLink_data()
    {
        QTest::addColumn<QString>("canonical"); // the reading's address; "-" for no reading
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("link"); // empty for none
        QTest::newRow("typed without a scheme gets https") << "-" << "  shop.example/about \n" << "https://shop.example/about";
        QTest::newRow("typed with http stays") << "-" << "http://shop.example" << "http://shop.example";
        QTest::newRow("the reading's address wins") << "https://www.shop.example/" << "shop.example"
                                                    << "https://www.shop.example/";
        QTest::newRow("an empty reading address falls back to the typed one") << "" << "shop.example"
                                                                              << "https://shop.example";
        QTest::newRow("an upper-case scheme gives none") << "-" << "HTTPS://shop.example" << "";
        QTest::newRow("an upper-case scheme from the reading gives none") << "HTTP://shop.example" << "shop.example" << "";
        QTest::newRow("another scheme gives none") << "-" << "ftp://shop.example" << "";
        QTest::newRow("no host gives none") << "-" << "https://" << "";
        QTest::newRow("a path alone has no host") << "-" << "https:///about" << "";
        QTest::newRow("a space inside does not parse") << "-" << "shop example.com" << "";
        QTest::newRow("blank gives none") << "-" << " \t\n" << "";
        QTest::newRow("nothing at all") << "-" << "" << "";
    }
    void websiteLink()
    {
        QFETCH(QString, canonical);
        QFETCH(QString, website);
        QFETCH(QString, link);
        const std::optional<ProjectIntakeSource> source =
            canonical == QLatin1String("-") ? std::nullopt : std::optional(readingOf(canonical));
        const std::optional<QString> got = ProjectLinks::websiteLink(source, website);
        QCOMPARE(got.value_or(QString()), link);
        QCOMPARE(got.has_value(), !link.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjectLinks)
#include "tst_ProjectLinks.moc"
