#include "Models/GroupSlugTeams.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QString>)

class TestGroupSlugTeams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slug_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slug");
        QTest::newRow("lower-cased") << "Sales" << "sales";
        QTest::newRow("runs become one hyphen, none at the ends") << "  Growth & Sales!\n" << "growth-sales";
        QTest::newRow("diacritics fold away") << QStringLiteral("Équipe Été") << "equipe-ete";
        QTest::newRow("decomposed accents fold too") << QStringLiteral("Cafe\u0301 Team") << "cafe-team";
        QTest::newRow("letters without an ASCII base are separators") << QStringLiteral("Straße 2") << "stra-e-2";
        QTest::newRow("other scripts alone give the fallback") << QStringLiteral("Отдел продаж") << "group";
        QTest::newRow("underscores and hyphens are separators") << "a__b--c" << "a-b-c";
        QTest::newRow("nothing left") << " - " << "group";
        QTest::newRow("cut at 120 after the trim, may end in a hyphen")
            << QString(QLatin1Char('a')).repeated(119) + QStringLiteral(" b") << QString(QLatin1Char('a')).repeated(119) + QLatin1Char('-');
    }
    void slug()
    {
        QFETCH(QString, text);
        QFETCH(QString, slug);
        QCOMPARE(GroupSlug::slug(text), slug);
    }

    void normalize_data()
    {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<std::optional<QString>>("normalized");
        QTest::newRow("absent") << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral(" \n\t ")) << std::optional<QString>();
        QTest::newRow("trimmed, runs of white space one blank")
            << std::optional<QString>(QStringLiteral("  Growth \t\n Team ")) << std::optional<QString>(QStringLiteral("Growth Team"));
        QTest::newRow("no-break space counts as white space")
            << std::optional<QString>(QStringLiteral("Growth\u00A0\u00A0Team")) << std::optional<QString>(QStringLiteral("Growth Team"));
        QTest::newRow("cut to 80 characters, not code units")
            << std::optional<QString>(QString(QStringLiteral("\U0001F600")).repeated(81))
            << std::optional<QString>(QString(QStringLiteral("\U0001F600")).repeated(80));
    }
    void normalize()
    {
        QFETCH(std::optional<QString>, label);
        QFETCH(std::optional<QString>, normalized);
        QCOMPARE(GroupSlug::normalize(label), normalized);
    }
};

QTEST_GUILESS_MAIN(TestGroupSlugTeams)
#include "tst_GroupSlugTeams.moc"
