// A memory document opened in the sheet: its render key follows every change of the text,
// and a knowledge-base row opens as the document it names.

#include "Models/Memory/MemoryDocSelection.h"

#include <QTest>

class tst_MemoryDocSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The key has four parts joined by colons: a fixed word, the document's id, the length of the
    // text and a last part that varies with the text.
    void keyNamesTheDocumentAndItsLength_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("lengthPart");
        QTest::newRow("empty") << QString() << QStringLiteral("0");
        QTest::newRow("ascii") << QStringLiteral("# Notes") << QStringLiteral("7");
        // The length is counted in UTF-8 bytes. In a QString this emoji has size 2, so a key built
        // from QString::size() would fail here.
        QTest::newRow("one emoji of four bytes") << QStringLiteral("\U0001F600") << QStringLiteral("4");
        // Four characters but five bytes, because the accented letter takes two.
        QTest::newRow("accented") << QStringLiteral("caf\u00e9") << QStringLiteral("5");
    }
    void keyNamesTheDocumentAndItsLength()
    {
        QFETCH(QString, content);
        QFETCH(QString, lengthPart);
        // The braces fill the members in the order they are declared, id first and content fifth.
        // Reordering them in the struct changes what these tests build.
        const MemoryDocSelection doc{QStringLiteral("kb-note-7"), {}, {}, {}, content, {}};
        const QStringList parts = doc.renderKey().split(u':');
        // Exactly four parts means that neither the last part nor this id may contain a colon.
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QStringLiteral("memdoc"));
        QCOMPARE(parts[1], QStringLiteral("kb-note-7"));
        QCOMPARE(parts[2], lengthPart);
        // The value of the last part is left open here; anEditToTheSameLengthChangesTheKey checks
        // that it does its work.
        QVERIFY(!parts[3].isEmpty());
    }

    void anEditToTheSameLengthChangesTheKey()
    {
        MemoryDocSelection before{QStringLiteral("doc-profile"), {}, {}, {}, QStringLiteral("Tone: formal"), {}};
        MemoryDocSelection after = before;
        after.content = QStringLiteral("Tone: casual");
        // Both texts are 12 bytes long, so the length part is the same in both keys and the last
        // part alone has to tell them apart.
        QCOMPARE(before.content.toUtf8().size(), after.content.toUtf8().size());
        QVERIFY(before.renderKey() != after.renderKey());
        // A copy gives the same key, so the key depends on the values held and not on which object
        // holds them.
        QCOMPARE(before.renderKey(), MemoryDocSelection(before).renderKey());
        MemoryDocSelection other = before;
        other.id = QStringLiteral("doc-brief");
        // The same text under another id is another document.
        QVERIFY(before.renderKey() != other.renderKey());
    }

    void aRowOpensAsItsDocument_data()
    {
        QTest::addColumn<KBRow::RowType>("type");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("opens");
        QTest::newRow("note") << KBRow::RowType::note << QStringLiteral("Body") << true;
        QTest::newRow("table") << KBRow::RowType::table << QStringLiteral("| a |") << true;
        QTest::newRow("skill") << KBRow::RowType::skill << QStringLiteral("Steps") << true;
        // The type alone does not decide: a note with no text has nothing to open.
        QTest::newRow("note without content") << KBRow::RowType::note << QString() << false;
        // Link and doc rows carry content here, so it is their type that keeps them closed and not
        // a missing text.
        QTest::newRow("link opens by its address") << KBRow::RowType::link << QStringLiteral("x") << false;
        QTest::newRow("doc opens by its address") << KBRow::RowType::doc << QStringLiteral("x") << false;
    }
    void aRowOpensAsItsDocument()
    {
        QFETCH(KBRow::RowType, type);
        QFETCH(QString, content);
        QFETCH(bool, opens);
        KBRow row;
        row.id = QStringLiteral("note-42");
        row.icon = QStringLiteral("\U0001F4DD");
        row.type = type;
        // The name contains a colon, a slash and blanks, so the checks on the file name below have
        // something to clean.
        row.name = QStringLiteral("Pricing: 2025 / draft");
        row.synced = QStringLiteral("Mar 3");
        row.content = content;
        const std::optional<MemoryDocSelection> doc = MemoryDocSelection::forKbRow(row);
        QCOMPARE(doc.has_value(), opens);
        // For a row that should not open the check ends here, since an empty optional must not be
        // dereferenced.
        if (!doc)
            return;
        QCOMPARE(doc->id, QStringLiteral("kb-note-42"));
        // The title keeps the name as it is; the cleaning applies to the file name alone.
        QCOMPARE(doc->title, row.name);
        QCOMPARE(doc->icon, row.icon);
        QCOMPARE(doc->meta, KBRow::rawValue(type) + QStringLiteral(" \u00b7 Mar 3"));
        QCOMPARE(doc->content, content);
        QVERIFY(doc->fileName.endsWith(QStringLiteral(".md")));
        QVERIFY(!doc->fileName.contains(u'/'));
        QVERIFY(!doc->fileName.contains(u':'));
    }
};

QTEST_GUILESS_MAIN(tst_MemoryDocSelection)
#include "tst_MemoryDocSelection.moc"
