/*
 * Checks the way from a typed label to a team's slug. normalize tidies and shortens the label or
 * answers that there is none, slug turns text into lower-case ASCII words joined by hyphens, and
 * teamSlug gives the result of both in that order. When nothing is left, slug answers "group" and
 * slugOrEmpty an empty string. Unlike slugify in tst_GroupSlug.cpp, accents fold to their base
 * letter and Cyrillic is not spelled out.
 */
#include "Models/Teams/GroupSlugTeams.h"

#include <QTest>

// Lets the optional serve as a column type for addColumn and QFETCH. It specializes a template, so
// it must stand outside the class and before the first use.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestGroupSlugTeams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slug_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slug");
        // Plain literals are stored as QString by Qt Test's own overload, so they match the column
        // type without a conversion here.
        QTest::newRow("lower-cased") << "Sales" << "sales";
        QTest::newRow("runs become one hyphen, none at the ends") << "  Growth & Sales!\n" << "growth-sales";
        QTest::newRow("diacritics fold away") << QStringLiteral("Équipe Été") << "equipe-ete";
        QTest::newRow("decomposed accents fold too") << QStringLiteral("Cafe\u0301 Team") << "cafe-team";
        QTest::newRow("letters without an ASCII base are separators") << QStringLiteral("Straße 2") << "stra-e-2";
        QTest::newRow("other scripts alone give the fallback") << QStringLiteral("Отдел продаж") << "group";
        QTest::newRow("underscores and hyphens are separators") << "a__b--c" << "a-b-c";
        QTest::newRow("nothing left") << " - " << "group";
        QTest::newRow("ampersand") << "Sales & Marketing" << "sales-marketing";
        QTest::newRow("underscore") << "Team_1" << "team-1";
        QTest::newRow("hyphens at the ends") << "--Growth--" << "growth";
        QTest::newRow("empty") << "" << "group";
        QTest::newRow("punctuation only") << "!!!" << "group";
        QTest::newRow("other scripts drop out of a mixed label") << QStringLiteral("Отдел Sales 2") << "sales-2";
        // One round of the four words is 23 characters. Five rounds make 115 and the next "alpha"
        // fills the 120, so this cut happens to end on a whole word.
        QTest::newRow("130 characters of words keep 120")
            << QStringLiteral("alpha beta gamma delta ").repeated(6).left(130)
            << QStringLiteral("alpha-beta-gamma-delta-").repeated(6).left(120);
        // 119 letters, a hyphen and "b" make 121 characters; the cut takes the "b" and leaves the
        // hyphen as the 120th.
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
        // A blank label becomes absent, not an empty string, so callers have one case for "no
        // label".
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral(" \n\t ")) << std::optional<QString>();
        QTest::newRow("trimmed, runs of white space one blank")
            << std::optional<QString>(QStringLiteral("  Growth \t\n Team ")) << std::optional<QString>(QStringLiteral("Growth Team"));
        QTest::newRow("no-break space counts as white space")
            << std::optional<QString>(QStringLiteral("Growth\u00A0\u00A0Team")) << std::optional<QString>(QStringLiteral("Growth Team"));
        // Each accented letter is two code units here, so the 80 that are kept take 160.
        QTest::newRow("100 accented letters keep 80, each one character")
            << std::optional<QString>(QStringLiteral("e\u0301").repeated(100))
            << std::optional<QString>(QStringLiteral("e\u0301").repeated(80));
        // Each emoji is a surrogate pair: a cut at 80 code units would keep only 40 of them.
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

    // A team's slug is the slug of its normalized label; a blank label names no team.
    // Accents fold away and other scripts leave the fallback word: no transliteration.
    void teamSlug_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("slug"); // "": no team
        QTest::newRow("plain") << "Growth Team" << "growth-team";
        QTest::newRow("blanks before, between and after") << "  Growth \t  Team\n " << "growth-team";
        // The label's limit of 80 applies before slug's own limit of 120, which therefore never
        // comes into play for this row.
        QTest::newRow("a long label is cut to 80 characters first")
            << QString(QLatin1Char('a')).repeated(100) << QString(QLatin1Char('a')).repeated(80);
        QTest::newRow("accents fold") << "Café Team" << "cafe-team";
        QTest::newRow("accents fold, whole words") << "Équipe Été" << "equipe-ete";
        QTest::newRow("Cyrillic only") << "Отдел продаж" << "group";
        QTest::newRow("Cyrillic beside Latin") << "Отдел Sales 2" << "sales-2";
        QTest::newRow("blank") << " \n\t " << "";
    }
    void teamSlug()
    {
        QFETCH(QString, label);
        QFETCH(QString, slug);
        QCOMPARE(GroupSlug::teamSlug(label), slug.isEmpty() ? std::nullopt : std::optional(slug));
        // Ties teamSlug to the other two functions. The blank row is skipped because normalize
        // gives nothing there, whereas slug on blank text would answer "group".
        if (const std::optional<QString> normalized = GroupSlug::normalize(label))
            QCOMPARE(GroupSlug::slug(*normalized), slug);
        QCOMPARE(GroupSlug::teamSlug(std::nullopt), std::nullopt);
    }

    // Without the fallback word, nothing left is nothing.
    void slugOrEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slug");
        QTest::newRow("words") << " SEO Writer " << "seo-writer";
        QTest::newRow("punctuation") << "!!! ..." << "";
        QTest::newRow("blanks") << "   " << "";
        // A slugOrEmpty that called slug and blanked every "group" would fail here: the word may
        // come from the text itself.
        QTest::newRow("the word group itself") << "Group" << "group";
    }
    void slugOrEmpty()
    {
        QFETCH(QString, text);
        QFETCH(QString, slug);
        QCOMPARE(GroupSlug::slugOrEmpty(text), slug);
    }
};

QTEST_GUILESS_MAIN(TestGroupSlugTeams)
#include "tst_GroupSlugTeams.moc"
