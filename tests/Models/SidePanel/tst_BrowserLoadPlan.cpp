/*
 * Checks three decisions of the browser: whether an address is loaded directly or fetched as the
 * service's HTML, whether a page fits into an inline address, and what typed text turns into. The
 * first depends on host, folder and extension together, and many rows break just one of them. The
 * typed rows compare the encoded address, and a last test parses it back to show that escaping
 * loses nothing.
 */
#include "Models/SidePanel/BrowserAddress.h"
#include "Models/SidePanel/BrowserLoadPlan.h"

#include <QTest>
#include <QUrlQuery>

// Needed to carry these types as test columns through QVariant.
Q_DECLARE_METATYPE(BrowserLoadPlan)
Q_DECLARE_METATYPE(std::optional<QString>)

// How the browser loads an address, and what typed text opens.
class TestBrowserLoadPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plan_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<QString>>("apiHost");
        QTest::addColumn<BrowserLoadPlan>("plan");
        const std::optional<QString> service = QStringLiteral("app.varnel.example");
        const auto direct = BrowserLoadPlan::direct;
        const auto fetched = BrowserLoadPlan::serviceHTML;
        QTest::newRow("stored page") << "https://app.varnel.example/storage/site/index.html" << service << fetched;
        // QUrl lowers the host while parsing but keeps the case of the path, so the extension has
        // to be compared without regard to case.
        QTest::newRow("host and extension in capitals")
            << "https://APP.Varnel.Example/storage/site/INDEX.HTML" << service << fetched;
        // The service host arrives as plain text that no URL parser has normalized, so its case
        // must be ignored as well.
        QTest::newRow("the service host in capitals")
            << "https://app.varnel.example/storage/a.htm" << std::optional<QString>(QStringLiteral("APP.VARNEL.EXAMPLE"))
            << fetched;
        QTest::newRow("path prefix in capitals") << "https://app.varnel.example/STORAGE/a.xhtml" << service << fetched;
        QTest::newRow("under /api/") << "https://app.varnel.example/api/v2/pages/launch.html" << service << fetched;
        QTest::newRow("query and fragment play no part")
            << "https://app.varnel.example/storage/a.html?download=1#top" << service << fetched;
        // Only the host name is compared: a different port and plain http still count as the
        // service.
        QTest::newRow("another port of the host") << "http://app.varnel.example:9000/storage/a.html" << service << fetched;
        QTest::newRow("another host") << "https://pages.example.org/storage/site/index.html" << service << direct;
        // The host must match as a whole, not as a suffix.
        QTest::newRow("a subdomain of the host") << "https://cdn.app.varnel.example/storage/a.html" << service << direct;
        // The folder matches with its closing slash. A bare prefix test on "/storage" would also
        // take this file and the longer folder name in the next row.
        QTest::newRow("a file named like the folder") << "https://app.varnel.example/storage.html" << service << direct;
        QTest::newRow("a longer folder name") << "https://app.varnel.example/storagebox/a.html" << service << direct;
        QTest::newRow("no slash after api") << "https://app.varnel.example/apis/a.html" << service << direct;
        QTest::newRow("another extension") << "https://app.varnel.example/api/report.pdf" << service << direct;
        QTest::newRow("no extension") << "https://app.varnel.example/api/v2/pages/launch" << service << direct;
        QTest::newRow("an extension that only starts alike") << "https://app.varnel.example/storage/a.html5" << service
                                                               << direct;
        QTest::newRow("no service host") << "https://app.varnel.example/storage/a.html" << std::optional<QString>() << direct;
        // Neither side has a host here. Two empty hosts must not count as equal, or a local file
        // would be fetched through the service.
        QTest::newRow("no host") << "file:///storage/a.html" << std::optional<QString>(QString()) << direct;
    }
    void plan()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<QString>, apiHost);
        QFETCH(BrowserLoadPlan, plan);
        QCOMPARE(BrowserLoadPlans::of(QUrl(url), apiHost), plan);
    }

    // The engine's "data:" address of a page given as text holds at most 2 MiB.
    void fitsInline_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("fits");
        // The limit covers the whole address, so the 29 bytes in front of the page are taken off
        // first. With 2 MiB, 2,097,152 - 29 leaves 2,097,123 bytes.
        const qsizetype prefix = QByteArrayLiteral("data:text/html;charset=UTF-8,").size();
        const qsizetype room = BrowserLoadPlans::maxInlineAddressBytes - prefix;
        // A plain letter is not escaped and takes one byte, so the page's size equals its share of
        // the address.
        QTest::newRow("letters filling the room") << QByteArray(room, 'a') << true;
        QTest::newRow("one letter past it") << QByteArray(room + 1, 'a') << false;
        // Every other byte takes three once encoded.
        QTest::newRow("encoded bytes filling the room") << QByteArray(room / 3, '<') << true;
        // Each < becomes %3C. 2,097,123 / 3 is exactly 699,041, so that many fill the room to the
        // last byte and one more overshoots by three.
        QTest::newRow("encoded bytes past it") << QByteArray(room / 3 + 1, '<') << false;
        QTest::newRow("a small page") << QByteArrayLiteral("<p>Hello, world</p>") << true;
    }
    void fitsInline()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, fits);
        QCOMPARE(BrowserLoadPlans::fitsInline(html), fits);
    }

    void typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address"); // empty: nothing opens
        // Ends in the open query value, so the expected address is this text followed by the
        // encoded search words.
        const QString search = QStringLiteral("http://127.0.0.1:8787/search?q=");
        QTest::newRow("blank") << "   \t\n " << "";
        QTest::newRow("empty") << "" << "";
        // A dot and no space reads as a host, and https is put in front.
        QTest::newRow("a host") << "example.com" << "https://example.com";
        QTest::newRow("a host with a path, trimmed") << "  en.wikipedia.org/wiki/Qt\n" << "https://en.wikipedia.org/wiki/Qt";
        QTest::newRow("an address") << "http://example.com/a?b=c" << "http://example.com/a?b=c";
        QTest::newRow(":// anywhere, any scheme") << "ftp://files.example.com/x" << "ftp://files.example.com/x";
        QTest::newRow("one word is searched for") << "orvane" << search + "orvane";
        // The space outweighs the dot: a sentence that mentions a host is still a search.
        QTest::newRow("a dot and a space are searched for") << "what is example.com" << search + "what%20is%20example.com";
        // The whole text is one query value.
        QTest::newRow("an ampersand") << "AT&T" << search + "AT%26T";
        // A bare + stays legal in a query, but many servers read it as a space, so it has to be
        // escaped.
        QTest::newRow("plus signs") << "c++" << search + "c%2B%2B";
        QTest::newRow("equals and hash") << "a=b #c" << search + "a%3Db%20%23c";
        // The letter is encoded as its two UTF-8 bytes, C3 and 9F.
        QTest::newRow("letters beyond ASCII") << "Straße" << search + "Stra%C3%9Fe";
    }
    void typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        const std::optional<QUrl> url =
            BrowserAddress::fromTyped(typed, QUrl(QStringLiteral("http://127.0.0.1:8787/search?q=")));
        if (address.isEmpty()) {
            QVERIFY(!url);
            // Ends this row as passed; there is no address left to compare.
            return;
        }
        QVERIFY(url);
        // The encoded form is compared because a decoded one would hide whether %26 or a bare &
        // was sent.
        QCOMPARE(url->toString(QUrl::FullyEncoded), address);
    }

    // The service reads the query as sent: the text searched for comes back whole.
    void theSearchedTextReadsBackWhole()
    {
        for (const QString& text : {QStringLiteral("AT&T"), QStringLiteral("c++"), QStringLiteral("1+1=2 & more")}) {
            const std::optional<QUrl> url = BrowserAddress::fromTyped(text, QUrl(QStringLiteral("https://s.example/find?q=")));
            QVERIFY(url);
            // QUrlQuery splits at & and =, so an unescaped "AT&T" would come back as "AT".
            QCOMPARE(QUrlQuery(*url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestBrowserLoadPlan)
#include "tst_BrowserLoadPlan.moc"
