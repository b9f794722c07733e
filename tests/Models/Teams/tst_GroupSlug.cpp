/*
 * Checks how a label becomes a slug and how a seed becomes an avatar address. A slug is made of
 * lower-case runs of letters and digits joined by single hyphens; a purely Cyrillic label is
 * spelled out through a table, while one that also has Latin words loses its Cyrillic. The table
 * is then checked directly, and the address is compared as text and parsed back.
 */
#include "Models/Teams/GroupSlug.h"

#include <QTest>
#include <QUrlQuery>

class TestGroupSlug : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slugifiesLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("slug");
        QTest::newRow("plain words") << QStringLiteral("Growth Team") << QStringLiteral("growth-team");
        QTest::newRow("separators collapse and vanish at the ends")
            << QStringLiteral("   Growth & Sales!\n") << QStringLiteral("growth-sales");
        QTest::newRow("digits kept") << QStringLiteral("Team 42") << QStringLiteral("team-42");
        QTest::newRow("hyphens in the label collapse") << QStringLiteral("--a--b--") << QStringLiteral("a-b");
        // No fallback word is put in: a label with nothing to keep gives an empty slug, which is a
        // normal answer here.
        QTest::newRow("spaces and punctuation only") << QStringLiteral(" !?  ") << QString();
        QTest::newRow("Chinese") << QStringLiteral("销售团队") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("Cyrillic") << QStringLiteral("Отдел продаж") << QStringLiteral("otdel-prodazh");
        QTest::newRow("щ is sch") << QStringLiteral("Щука") << QStringLiteral("schuka");
        // The sign maps to an empty string and so joins its neighbours. Were it treated as an
        // unknown letter, the result would be "pod-ezd".
        QTest::newRow("hard sign vanishes") << QStringLiteral("Подъезд") << QStringLiteral("podezd");
        QTest::newRow("soft sign vanishes") << QStringLiteral("Мальчик") << QStringLiteral("malchik");
        QTest::newRow("ё, й, я, ю, ц, ч, ш, ж, х, ы, э")
            << QStringLiteral("Ёжик йод Яма Юг Царь Час Шар Жук Хор Сыр Эхо")
            << QStringLiteral("ezhik-iod-yama-yug-tsar-chas-shar-zhuk-hor-syr-eho");
        // И and U+0306 must be composed to й before the lookup; й then gives "i".
        QTest::newRow("decomposed й matches the table") << QStringLiteral("И\u0306од") << QStringLiteral("iod");
        QTest::newRow("Ukrainian") << QStringLiteral("Їжак") << QStringLiteral("yizhak");
        QTest::newRow("Ukrainian і, є, ґ") << QStringLiteral("Ґанок Євген Ірина") << QStringLiteral("ganok-yevgen-irina");
        // Both forms of the letter cut the word: what is left is "ор" and "е", hence "or-e".
        QTest::newRow("Serbian letters outside the table separate") << QStringLiteral("Ђорђе") << QStringLiteral("or-e");
        QTest::newRow("mixed: the Cyrillic word is dropped") << QStringLiteral("Команда Alpha 2")
                                                             << QStringLiteral("alpha-2");
        // Accents are not folded to a base letter. The é and the blank after it form one run of
        // separators, so one hyphen results.
        QTest::newRow("precomposed accent separates") << QStringLiteral("Café Team") << QStringLiteral("caf-team");
        QTest::newRow("decomposed accent composes and separates") << QStringLiteral("Cafe\u0301 Team")
                                                                  << QStringLiteral("caf-team");
        QTest::newRow("mark without a precomposed form stays with its letter")
            << QStringLiteral("q\u0303 x") << QStringLiteral("q\u0303-x");
        // A letter with its mark is compared as one character. By that order q with a tilde falls
        // between a and z and is kept, as in the row above, while z with a tilde comes after z and
        // separates.
        QTest::newRow("z with a mark orders after z") << QStringLiteral("az\u0303b") << QStringLiteral("a-b");
        QTest::newRow("full-width letters separate") << QStringLiteral("ＡＢ cd") << QStringLiteral("cd");
        QTest::newRow("German sharp s separates") << QStringLiteral("Straße") << QStringLiteral("stra-e");
    }
    void slugifiesLabels()
    {
        QFETCH(QString, label);
        QFETCH(QString, slug);
        QCOMPARE(GroupSlug::slugify(label), slug);
    }

    void transliterationTableIsComplete()
    {
        const auto& table = GroupSlug::cyrillicTranslit();
        QCOMPARE(table.size(), 37);
        // The "?" tells a missing key from one that maps to nothing; without it both would read as
        // an empty string and the check would pass for either.
        QCOMPARE(table.value(QStringLiteral("ъ"), QStringLiteral("?")), QString());
        QCOMPARE(table.value(QStringLiteral("ь"), QStringLiteral("?")), QString());
        QVERIFY(!table.contains(QStringLiteral("ў")));
    }

    void avatarAddressKeepsItsTwoParameters_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("name with space and accent") << QStringLiteral("Ana María") << QStringLiteral("Ana%20Mar%C3%ADa");
        QTest::newRow("unreserved characters stay") << QStringLiteral("a-b.c_d~e") << QStringLiteral("a-b.c_d~e");
        // Unencoded, this seed would end at the ampersand and bring in a second backgroundColor.
        QTest::newRow("ampersand and equals") << QStringLiteral("a&backgroundColor=000000")
                                              << QStringLiteral("a%26backgroundColor%3D000000");
        QTest::newRow("plus and number sign") << QStringLiteral("c++#1") << QStringLiteral("c%2B%2B%231");
        QTest::newRow("slash, question mark, percent") << QStringLiteral("a/b?c%") << QStringLiteral("a%2Fb%3Fc%25");
        QTest::newRow("emoji") << QStringLiteral("🙂") << QStringLiteral("%F0%9F%99%82");
        QTest::newRow("empty seed") << QString() << QString();
    }
    void avatarAddressKeepsItsTwoParameters()
    {
        QFETCH(QString, seed);
        QFETCH(QString, encoded);
        const QString address = GroupSlug::dicebearURL(seed);
        QCOMPARE(address, QStringLiteral("https://api.dicebear.com/9.x/notionists/svg?seed=") + encoded
                              + QStringLiteral("&backgroundColor=ede9fe"));
        // The query is split while still encoded, and each item is decoded afterwards. Decoding
        // first would turn a %26 inside the seed into a separator and change the number of items.
        const QUrlQuery query(QUrl(address).query(QUrl::FullyEncoded));
        const auto items = query.queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).first, QStringLiteral("seed"));
        QCOMPARE(items.at(0).second, seed);
        QCOMPARE(items.at(1), qMakePair(QStringLiteral("backgroundColor"), QStringLiteral("ede9fe")));
    }
};

QTEST_GUILESS_MAIN(TestGroupSlug)
#include "tst_GroupSlug.moc"
