/*
 * Checks which texts SafeHTTPURL::parse turns into a web address and which it refuses. Qt Test
 * runs parse() once for each row that parse_data() adds, and the row's text and expected address
 * reach it through QFETCH. A refusal and an empty expected text compare equal, so one table covers
 * both results.
 */
#include "Models/Foundation/SafeHTTPURL.h"

#include <QTest>

// A data column can hold only a type known to Qt's metatype system.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestSafeHTTPURL : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("expected"); // empty: refused
        auto row = [](const char* name, std::optional<QString> text, const char* expected) {
            QTest::newRow(name) << text << QString::fromUtf8(expected);
        };
        row("https with spaces and a line break", QStringLiteral("  https://example.com/a?b=1 \n"), "https://example.com/a?b=1");
        row("http", QStringLiteral("http://example.com"), "http://example.com");
        // Scheme and host come back in lower case, while the path keeps its capital P.
        row("scheme in capitals", QStringLiteral("HTTPS://Example.com/Path"), "https://example.com/Path");
        row("port and user", QStringLiteral("https://u@example.com:8443/x"), "https://u@example.com:8443/x");
        row("ftp", QStringLiteral("ftp://example.com/file"), "");
        row("mailto", QStringLiteral("mailto:ann@example.com"), "");
        row("script", QStringLiteral("javascript:alert(1)"), "");
        row("data", QStringLiteral("data:text/html,<b>x</b>"), "");
        row("file", QStringLiteral("file:///etc/passwd"), "");
        row("scheme without host", QStringLiteral("https:///path"), "");
        row("scheme and path only", QStringLiteral("https:example.com"), "");
        row("bare host", QStringLiteral("example.com"), "");
        row("relative path", QStringLiteral("/api/v2/files/1"), "");
        // This optional holds an empty text; the row named absent holds no text at all. Both are
        // refused.
        row("empty", QString(), "");
        row("spaces only", QStringLiteral("   \t "), "");
        row("absent", std::nullopt, "");
        row("space inside the host", QStringLiteral("https://exa mple.com"), "");
    }
    void parse()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, expected);
        const auto url = SafeHTTPURL::parse(text);
        // A refused address becomes a null QString, which equals the empty expected text.
        QCOMPARE(url ? url->toString() : QString(), expected);
    }
};

QTEST_GUILESS_MAIN(TestSafeHTTPURL)
#include "tst_SafeHTTPURL.moc"
