/*
 * Checks how a member's name is made readable: an ending of hyphen plus team slug is dropped, the
 * rest is split at hyphens, and each part gets a capital first letter before blanks join them.
 */
#include "Models/Teams/MemberDisplayName.h"

#include <QTest>

class TestMemberDisplayName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the team ending is dropped") << "ann-lee-sales" << "sales" << "Ann Lee";
        QTest::newRow("the ending matches whatever its case") << "Bob-SALES" << "Sales" << "Bob";
        QTest::newRow("another ending stays") << "mia-growth" << "sales" << "Mia Growth";
        QTest::newRow("empty segments are dropped") << "--ann--" << "x" << "Ann";
        QTest::newRow("only the first character is raised") << "mcDonald-sales" << "sales" << "McDonald";
        // Dropping the ending leaves no segment to show, so the name comes back unchanged, hyphen
        // included.
        QTest::newRow("nothing left: the name itself") << "-sales" << "sales" << "-sales";
        QTest::newRow("the bare slug has no hyphen to match") << "sales" << "sales" << "Sales";
        QTest::newRow("a letter outside ASCII is raised") << QStringLiteral("élise-ops") << "ops" << QStringLiteral("Élise");
        // Lower-casing "İ" lengthens the text; the cut is still made in the original.
        QTest::newRow("capitals kept when lower-casing lengthens the name")
            << QStringLiteral("McKenzie-İnce-acme") << "acme" << QStringLiteral("McKenzie İnce");
        // The ending is 9 units in the name but 10 once lower-cased. Cutting 10 from the 12 units
        // would leave "Bo".
        QTest::newRow("an ending whose lower case is longer")
            << QStringLiteral("Bob-İSTANBUL") << QStringLiteral("İstanbul") << "Bob";
    }
    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(QString, slug);
        QFETCH(QString, shown);
        QCOMPARE(memberDisplayName(name, slug), shown);
    }
};

QTEST_GUILESS_MAIN(TestMemberDisplayName)
#include "tst_MemberDisplayName.moc"
