// A shelf file's shown name and symbol.

#include "Models/Agents/AgentFileItem.h"

#include <QTest>

class tst_AgentFileItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayName_data()
    {
        // A null QString stands for a missing name, which is not the same as the blank name in the
        // second row.
        QTest::addColumn<QString>("name"); // null: none
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        // Only the ends are trimmed; the space inside the name stays, and the address is not
        // consulted.
        QTest::newRow("name, trimmed") << QStringLiteral("  Q3 Report \n") << QStringLiteral("https://a.example/x.pdf")
                                       << QStringLiteral("Q3 Report");
        // A name of nothing but white space counts as none, so the address supplies the text, with
        // %20 turned back into a space.
        QTest::newRow("blank name: last segment, decoded")
            << QStringLiteral(" \t") << QStringLiteral("https://a.example/docs/Q3%20Plan.pdf") << QStringLiteral("Q3 Plan.pdf");
        // The empty piece after the final slash is skipped, which makes "drafts" the last segment.
        QTest::newRow("no name, trailing slash") << QString() << QStringLiteral("https://a.example/drafts/")
                                                 << QStringLiteral("drafts");
        // The path is a lone slash and has no segment to show, so the whole address is returned
        // unchanged.
        QTest::newRow("no name, no path") << QString() << QStringLiteral("https://launch.example.com/")
                                          << QStringLiteral("https://launch.example.com/");
        QTest::newRow("no name, not an address") << QString() << QStringLiteral("not an address")
                                                 << QStringLiteral("not an address");
    }
    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, shown);
        AgentFileItem file;
        file.url = url;
        // Tests for null and not for empty, so a name is left unset only where the row asks for
        // it.
        if (!name.isNull())
            file.name = name;
        QCOMPARE(file.displayName(), shown);
    }

    void symbol_data()
    {
        QTest::addColumn<QString>("kind"); // null: none
        QTest::addColumn<QString>("symbol");
        QTest::newRow("site") << QStringLiteral("site") << QStringLiteral("globe");
        QTest::newRow("image") << QStringLiteral("image") << QStringLiteral("photo");
        QTest::newRow("video") << QStringLiteral("video") << QStringLiteral("film");
        // Matching is case-sensitive: "Image" is not "image" and gets the same fallback symbol as
        // a missing kind.
        QTest::newRow("compared exactly") << QStringLiteral("Image") << QStringLiteral("doc.text");
        QTest::newRow("none") << QString() << QStringLiteral("doc.text");
    }
    void symbol()
    {
        QFETCH(QString, kind);
        QFETCH(QString, symbol);
        AgentFileItem file;
        file.url = QStringLiteral("https://a.example/x");
        // A null kind leaves the field as the default constructor made it.
        if (!kind.isNull())
            file.kind = kind;
        QCOMPARE(file.symbol(), symbol);
    }
};

QTEST_GUILESS_MAIN(tst_AgentFileItem)
#include "tst_AgentFileItem.moc"
