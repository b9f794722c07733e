/*
 * Checks how a project name becomes a lower-case ASCII slug of at most 120 characters, or an empty
 * string when no usable one exists. The rows show two candidates at work: a direct form, where
 * letters that do not fold to ASCII separate words, and a form with Cyrillic written in Latin. The
 * longer one wins.
 */
#include "Models/Projects/ProjectSlug.h"

#include <QTest>

class TestProjectSlug : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slugs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slug");
        QTest::newRow("Cyrillic is written in Latin") << QStringLiteral("Привет, мир!") << QStringLiteral("privet-mir");
        QTest::newRow("accents fold away") << QStringLiteral("Café Ölund") << QStringLiteral("cafe-olund");
        // The combining marks are dropped without leaving a hyphen, so both spellings of a name
        // give one slug.
        QTest::newRow("decomposed accents fold too") << QStringLiteral("Cafe\u0301 O\u0308lund") << QStringLiteral("cafe-olund");
        QTest::newRow("the longer form wins") << QStringLiteral("Щука & Co") << QStringLiteral("schuka-co");
        QTest::newRow("ё is e, not a dropped letter") << QStringLiteral("Ёлка 2024") << QStringLiteral("elka-2024");
        QTest::newRow("the hard sign is dropped") << QStringLiteral("Объём") << QStringLiteral("obem");
        QTest::newRow("Ukrainian letters") << QStringLiteral("Їжак і Ґанок") << QStringLiteral("yizhak-i-ganok");
        QTest::newRow("the Latin form wins when longer") << QStringLiteral("ab Жж") << QStringLiteral("ab-zhzh");
        // Directly, each ъ separates: "a-b-c-d". In Latin, ъ vanishes and ж becomes zh: "abcd-zh".
        // Both have seven characters, so only the tie rule decides.
        QTest::newRow("on equal length the direct form wins")
            << QStringLiteral("aъbъcъd ж") << QStringLiteral("a-b-c-d");
        QTest::newRow("group is reserved") << QStringLiteral("Group") << QString();
        QTest::newRow("GROUP is reserved") << QStringLiteral("GROUP") << QString();
        // The reserved word is checked on the finished slug, after the letters have been turned
        // into Latin.
        QTest::newRow("group in Cyrillic letters is reserved too") << QStringLiteral("Гроуп") << QString();
        QTest::newRow("groups is not") << QStringLiteral("Groups") << QStringLiteral("groups");
        QTest::newRow("a group of two words is not") << QStringLiteral("Group one") << QStringLiteral("group-one");
        QTest::newRow("punctuation only") << QStringLiteral("!!!") << QString();
        QTest::newRow("Japanese") << QStringLiteral("日本") << QString();
        QTest::newRow("Greek letters are not ASCII") << QStringLiteral("Αθήνα shop") << QStringLiteral("shop");
        QTest::newRow("letters without a decomposition separate") << QStringLiteral("Smørrebrød") << QStringLiteral("sm-rrebr-d");
        // Full-width letters have only a compatibility decomposition, which is not applied here.
        QTest::newRow("full-width letters separate") << QStringLiteral("ＡＢ cd") << QStringLiteral("cd");
        QTest::newRow("blanks and hyphens around and inside")
            << QStringLiteral("  --Hello,   World--  ") << QStringLiteral("hello-world");
        QTest::newRow("digits stay") << QStringLiteral("Shop 24/7") << QStringLiteral("shop-24-7");
        QTest::newRow("empty") << QString() << QString();
    }
    void slugs()
    {
        QFETCH(QString, name);
        QFETCH(QString, slug);
        QCOMPARE(ProjectSlug::from(name), slug);
    }

    void longNamesAreCut()
    {
        // 200 letters, cut to the first 120.
        const QString letters = QStringLiteral("Ab").repeated(100);
        QCOMPARE(ProjectSlug::from(letters), letters.toLower().left(120));
        // The cut counts Latin output, not typed letters: 100 letters become 300 characters, and
        // 120 of them hold 40 whole "sch".
        const QString cyrillic = QStringLiteral("Щ").repeated(100);
        QCOMPARE(ProjectSlug::from(cyrillic), QStringLiteral("sch").repeated(40));
    }
};

QTEST_GUILESS_MAIN(TestProjectSlug)
#include "tst_ProjectSlug.moc"
