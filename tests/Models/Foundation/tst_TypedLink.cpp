/*
 * Checks the three things TypedLink::read makes of a typed link: the trimmed address, whether it
 * names its scheme, and the completed address. They are compared separately because they can
 * disagree: a text may name its scheme and still give no completed address.
 */
#include "Models/Foundation/TypedLink.h"

#include <QTest>

// What the owner types as a link, read for both kinds of screen: a project's materials take
// the address as typed when it names its scheme; an employee's sources take it completed.
class TestTypedLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("schemeTyped");
        QTest::addColumn<QString>("completed"); // empty: refused
        QTest::newRow("https with blanks around") << "  https://formex.se/exhibitors \n" << "https://formex.se/exhibitors"
                                                  << true << "https://formex.se/exhibitors";
        QTest::newRow("http kept") << "http://a.example/x" << "http://a.example/x" << true << "http://a.example/x";
        QTest::newRow("no scheme") << " docs.example.com/guide \n" << "docs.example.com/guide" << false
                                   << "https://docs.example.com/guide";
        QTest::newRow("a scheme in capitals") << "HTTPS://formex.se" << "HTTPS://formex.se" << false << "https://formex.se";
        QTest::newRow("another scheme") << "ftp://a.example/x" << "ftp://a.example/x" << false << "";
        QTest::newRow("a space inside") << "a.example/x y" << "a.example/x y" << false << "";
        QTest::newRow("a space inside, with a scheme") << "https://a.example/x y" << "https://a.example/x y" << true << "";
        // A host needs a dot to be completed, so localhost is refused.
        QTest::newRow("a host without a dot") << "localhost/x" << "localhost/x" << false << "";
        QTest::newRow("a scheme and nothing else") << "http://" << "http://" << true << "";
        QTest::newRow("a script") << "javascript:alert(1)" << "javascript:alert(1)" << false << "";
        QTest::newRow("blank") << " \n " << "" << false << "";
        // The letter ä is the UTF-8 bytes C3 A4, percent-encoded in the completed address while
        // the plain address keeps the letter.
        QTest::newRow("encoded for storing") << "https://a.example/ä" << "https://a.example/ä" << true
                                             << "https://a.example/%C3%A4";
    }
    void read()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QFETCH(bool, schemeTyped);
        QFETCH(QString, completed);
        const TypedLink link = TypedLink::read(typed);
        QCOMPARE(link.address, address);
        QCOMPARE(link.schemeTyped, schemeTyped);
        // A refusal has no value and is compared as an empty text.
        QCOMPARE(link.completed.value_or(QString()), completed);
    }
};

QTEST_GUILESS_MAIN(TestTypedLink)
#include "tst_TypedLink.moc"
