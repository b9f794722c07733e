/*
 * Checks, row by row, a quick count over raw text that tells whether it may hold more links than
 * allowed, without parsing any Markdown.
 */
#include "Views/Markdown/LinkAllowance.h"

#include <QTest>

class TestLinkAllowance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A text may exceed the allowance once its "&" and its "http" in any case, together,
    // are more than the allowance.
    void mayExceed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("exceeds");
        QTest::newRow("empty") << QString() << 0 << false;
        // Equal is still within the allowance: two addresses against 2 give false, a third gives
        // true.
        QTest::newRow("as many as allowed") << QStringLiteral("http://a http://b") << 2 << false;
        QTest::newRow("one more") << QStringLiteral("http://a http://b https://c") << 2 << true;
        QTest::newRow("any case") << QStringLiteral("HTTP://a HtTpS://b hTTp") << 2 << true;
        // The two "&" make 2, more than 1, although "http" is never spelled out, since a reference
        // can stand for one of its letters.
        QTest::newRow("character references count") << QStringLiteral("&#104;ttp://a & b") << 1 << true;
        QTest::newRow("references and addresses together") << QStringLiteral("& http://a") << 1 << true;
        QTest::newRow("a cut word at the end") << QStringLiteral("http://a htt") << 1 << false;
        // The word counts without "://" after it, even as the last four characters.
        QTest::newRow("a word at the very end") << QStringLiteral("http://a http") << 1 << true;
        QTest::newRow("letters around") << QStringLiteral("hhttpp") << 0 << true;
        QTest::newRow("not quite") << QStringLiteral("htp h ttp hxtp") << 0 << false;
        QTest::newRow("letters that only look alike") << QStringLiteral("\u029c\u1d1b\u1d1bp \uff48ttp") << 0 << false;
    }
    void mayExceed()
    {
        QFETCH(QString, text);
        QFETCH(int, links);
        QFETCH(bool, exceeds);
        QCOMPARE(LinkAllowance::mayExceed(text, links), exceeds);
    }
};

QTEST_GUILESS_MAIN(TestLinkAllowance)
#include "tst_LinkAllowance.moc"
