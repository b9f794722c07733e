#include "Net/Http/URLResolver.h"

#include <QTest>

class TestURLResolver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void absolute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: nothing
        QTest::newRow("empty") << "" << "";
        QTest::newRow("https unchanged") << "https://cdn.example.com/a%20b.png?x=1" << "https://cdn.example.com/a%20b.png?x=1";
        QTest::newRow("http unchanged") << "http://example.com/a.png" << "http://example.com/a.png";
        QTest::newRow("relative path") << "uploads/a.png" << "http://svc.test:8080/uploads/a.png";
        QTest::newRow("rooted path") << "/uploads/a.png" << "http://svc.test:8080/uploads/a.png";
        // Steps above the root are dropped, so both ".." vanish and the rest is still a path on
        // the service's own host.
        QTest::newRow("climbing path stays at the root") << "../../etc/passwd" << "http://svc.test:8080/etc/passwd";
        // A network path brings its own host and takes just the scheme from the base: http, and
        // neither svc.test nor port 8080.
        QTest::newRow("network path") << "//cdn.example.com/a.png" << "http://cdn.example.com/a.png";
        QTest::newRow("file address refused") << "file:///etc/passwd" << "";
        QTest::newRow("data address refused") << "data:image/png;base64,iVBORw0KGgo=" << "";
        QTest::newRow("script address refused") << "javascript:alert(1)" << "";
        QTest::newRow("other scheme refused") << "ftp://example.com/a.png" << "";
        QTest::newRow("http without host") << "http://" << "";
    }
    void absolute()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto url = URLResolver::absolute(text, QUrl(QStringLiteral("http://svc.test:8080")));
        if (expected.isEmpty()) {
            QVERIFY2(!url, qPrintable(url ? url->toString() : QString()));
        } else {
            QVERIFY(url);
            // The encoded form is compared so that "%20" in the input has to come out as "%20",
            // not as a blank.
            QCOMPARE(url->toString(QUrl::FullyEncoded), expected);
        }
    }

    void nothingGivesNothing() { QVERIFY(!URLResolver::absolute(std::nullopt)); }
};

QTEST_GUILESS_MAIN(TestURLResolver)
#include "tst_URLResolver.moc"
