/*
 * Checks that a single character of the Cyrillic script, letter or mark, anywhere in a text is
 * enough for occursIn to say yes, and that text without one, even empty, gives no.
 */
#include "Models/Text/CyrillicScript.h"

#include <QTest>

// "\p{Cyrillic}" is the Unicode script, not a range of letters: the cases where a range
// or a block would answer differently.
class TestCyrillicScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void script_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cyrillic");
        QTest::newRow("Latin") << QStringLiteral("Find ten leads") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one Russian letter among Latin") << QStringLiteral("Find ten leads в Berlin") << true;
        // ё is U+0451 and lies just past я at U+044F, so a range from а to я misses it.
        QTest::newRow("ё outside а to я") << QStringLiteral("ё") << true;
        QTest::newRow("upper-case") << QStringLiteral("Ж") << true;
        QTest::newRow("Ukrainian ї") << QStringLiteral("ї") << true;
        QTest::newRow("Cyrillic supplement") << QStringLiteral("\u0524") << true;
        QTest::newRow("extended-B letter") << QStringLiteral("\uA641") << true;
        // The base letter is Latin, so the answer rests on the mark alone.
        QTest::newRow("combining letter of extended-A") << QStringLiteral("a\u2DE0") << true;
        QTest::newRow("modifier letter en") << QStringLiteral("\u1D78") << true;
        QTest::newRow("titlo mark is Cyrillic") << QStringLiteral("a\u0483") << true;
        // Both marks lie inside the Cyrillic block, U+0400 to U+04FF, so a test by block would
        // wrongly say yes.
        QTest::newRow("pneumata marks are inherited") << QStringLiteral("a\u0485\u0486") << false;
        QTest::newRow("a mark Cyrillic shares with Syriac") << QStringLiteral("a\u1DF8") << false;
        QTest::newRow("a dash Cyrillic shares with Glagolitic") << QStringLiteral("a\u2E43") << false;
        QTest::newRow("a letter of extended-C") << QStringLiteral("\u1C80") << true;
        // Cyrillic has letters of the same shape; the code points decide, not the look.
        QTest::newRow("Latin look-alike") << QStringLiteral("Cepa") << false;
        QTest::newRow("Greek") << QStringLiteral("λόγος") << false;
        QTest::newRow("Latin with accents") << QStringLiteral("Café ëñ") << false;
    }
    void script()
    {
        QFETCH(QString, text);
        QFETCH(bool, cyrillic);
        QCOMPARE(CyrillicScript::occursIn(text), cyrillic);
    }
};

QTEST_GUILESS_MAIN(TestCyrillicScript)
#include "tst_CyrillicScript.moc"
