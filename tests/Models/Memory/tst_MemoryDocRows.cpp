// The rows of goal results and workspace documents: the meta line, the titles and file
// names they fall back to, the one-line preview, and the documents they open.

#include "Models/Memory/MemoryDocRows.h"
#include "Models/Memory/MemoryDocSelection.h"

#include <QTest>

namespace {

// Takes just the three parts that the meta line varies. The id and content are fixed, and reached
// keeps its default, so a test that depends on the kind sets it on the returned item.
ResultFileItem result(QString label, std::optional<qint64> sequence, std::optional<QString> at)
{
    ResultFileItem item;
    item.id = QStringLiteral("run-9");
    item.content = QStringLiteral("Quarterly outreach report \u2014 forty leads contacted");
    item.goalLabel = std::move(label);
    item.sequence = sequence;
    item.at = std::move(at);
    return item;
}

// These tests set no time zone, while dates are shown in the local one. Noon UTC falls on March 3
// for offsets from -12:00 up to, but not including, +12:00.
const QString noon = QStringLiteral("2026-03-03T12:00:00Z");

} // namespace

class tst_MemoryDocRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void metaLine_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::optional<qint64>>("sequence");
        QTest::addColumn<std::optional<QString>>("at");
        QTest::addColumn<QString>("meta");
        const QString forty7 = QString(47, u'a');
        // With no part present the line is empty, without a stray separator.
        QTest::newRow("nothing") << QString() << std::optional<qint64>() << std::optional<QString>() << QString();
        QTest::newRow("label of 48 whole")
            << QString(48, u'a') << std::optional<qint64>() << std::optional<QString>() << QString(48, u'a');
        // 47 characters and the ellipsis make 48, so a cut label is no longer than the longest one
        // that stays whole.
        QTest::newRow("label of 49 cut to 47 and an ellipsis")
            << QString(49, u'a') << std::optional<qint64>() << std::optional<QString>() << forty7 + u'\u2026';
        // The label has 52 characters. Its first 47 are 46 letters and one blank; the blank is
        // dropped before the ellipsis is added, so 47 characters remain.
        QTest::newRow("a space at the cut goes")
            << QString(46, u'a') + QStringLiteral("  tail") << std::optional<qint64>() << std::optional<QString>()
            << QString(46, u'a') + u'\u2026';
        // The order of steps shows here: 62 characters are cut to 47 first, which are two blanks
        // and 45 letters, and trimmed afterwards. Trimming first would have kept 47 letters.
        QTest::newRow("leading blanks of a cut label go")
            << QStringLiteral(" \t") + QString(60, u'b') << std::optional<qint64>() << std::optional<QString>()
            << QString(45, u'b') + u'\u2026';
        // Each emoji with its modifier is one character: 48 of them stay whole.
        QTest::newRow("48 characters of two code points each")
            << QStringLiteral("\U0001F44B\U0001F3FD").repeated(48) << std::optional<qint64>()
            << std::optional<QString>() << QStringLiteral("\U0001F44B\U0001F3FD").repeated(48);
        // One such character takes four UTF-16 units, so 47 of them are 188 units. A cut made by
        // QString's own length would keep far fewer, and could split a character.
        QTest::newRow("49 such characters keep 47")
            << QStringLiteral("\U0001F44B\U0001F3FD").repeated(49) << std::optional<qint64>()
            << std::optional<QString>() << QStringLiteral("\U0001F44B\U0001F3FD").repeated(47) + u'\u2026';
        QTest::newRow("only a cycle") << QString() << std::optional<qint64>(3) << std::optional<QString>()
                                      << QStringLiteral("cycle 3");
        // Zero is a cycle like the others: what counts is whether the sequence is present, not
        // whether it differs from zero.
        QTest::newRow("cycle 0 counts") << QString() << std::optional<qint64>(0) << std::optional<QString>()
                                        << QStringLiteral("cycle 0");
        // Fixes the order as label, cycle, date, with a middle dot between the parts.
        QTest::newRow("all three") << QStringLiteral("Win wholesale buyers") << std::optional<qint64>(2)
                                   << std::optional<QString>(noon)
                                   << QStringLiteral("Win wholesale buyers \u00b7 cycle 2 \u00b7 Mar 3");
        // A date that is present but unreadable shows as a dash, while an absent one adds no part
        // at all, as in the first row.
        QTest::newRow("an unreadable date still stands")
            << QString() << std::optional<qint64>() << std::optional<QString>(QStringLiteral("soon"))
            << QStringLiteral("\u2014");
    }
    void metaLine()
    {
        QFETCH(QString, label);
        QFETCH(std::optional<qint64>, sequence);
        QFETCH(std::optional<QString>, at);
        QFETCH(QString, meta);
        QCOMPARE(MemoryDocRows::resultMeta(result(label, sequence, at)), meta);
    }

    void sheetMetaEndsWithTheKind_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::addColumn<std::optional<qint64>>("sequence");
        QTest::addColumn<QString>("meta");
        // The kind is the one part that does not depend on optional data, so with all else absent
        // it stands alone and without a separator.
        QTest::newRow("bare deliverable") << false << std::optional<qint64>() << QStringLiteral("Deliverable");
        QTest::newRow("bare reached") << true << std::optional<qint64>() << QStringLiteral("Goal reached");
        QTest::newRow("cycle then kind") << false << std::optional<qint64>(3)
                                         << QStringLiteral("cycle 3 \u00b7 Deliverable");
    }
    void sheetMetaEndsWithTheKind()
    {
        QFETCH(bool, reached);
        QFETCH(std::optional<qint64>, sequence);
        QFETCH(QString, meta);
        // An empty label and no date leave just the cycle and the kind in the line.
        ResultFileItem item = result(QString(), sequence, std::nullopt);
        item.reached = reached;
        const MemoryDocSelection opened = MemoryDocSelection::forResultFile(item);
        QCOMPARE(opened.meta, meta);
        // The sheet's id is the result's own id, "run-9", behind the prefix "rf-". Knowledge-base
        // rows and workspace documents get other prefixes, so equal ids from different sources
        // stay apart.
        QCOMPARE(opened.id, QStringLiteral("rf-run-9"));
        QCOMPARE(opened.content, item.content);
        // Title and file name are compared with what the row functions return, so that the sheet
        // and the row agree. Literal values for the fallbacks are checked in
        // aResultWithoutTitleFallsBack.
        QCOMPARE(opened.title, MemoryDocRows::resultTitle(item));
        QCOMPARE(opened.fileName, MemoryDocRows::resultFileName(item));
    }

    void aResultWithoutTitleFallsBack_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::newRow("reached") << true << QStringLiteral("Goal reached") << QStringLiteral("\U0001F3C1");
        QTest::newRow("not reached") << false << QStringLiteral("Result") << QStringLiteral("\U0001F4C4");
    }
    void aResultWithoutTitleFallsBack()
    {
        QFETCH(bool, reached);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        ResultFileItem item = result(QString(), std::nullopt, std::nullopt);
        // The helper fills in content, which could supply a title, so it is emptied to reach the
        // fallback.
        item.content.clear();
        item.reached = reached;
        QCOMPARE(MemoryDocRows::resultTitle(item), title);
        QCOMPARE(MemoryDocRows::resultIcon(item), icon);
        // The file name follows the fallback title: "Goal reached" becomes "Goal-reached.md" and
        // "Result" becomes "Result.md".
        QCOMPARE(MemoryDocRows::resultFileName(item), title.replace(u' ', u'-') + QStringLiteral(".md"));
    }

    void previewIsOneLineOfAtMost90_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("preview");
        // Each run of white space becomes one blank, whatever it is made of: a line break with
        // four blanks in the first place, CR LF and a tab in the second.
        QTest::newRow("breaks and indentation") << QStringLiteral("Tone:\n    warm\r\n\tand brief")
                                                << QStringLiteral("Tone: warm and brief");
        // The preview is not trimmed, so white space alone gives one blank and not an empty
        // string.
        QTest::newRow("white space only") << QStringLiteral(" \n\t ") << QStringLiteral(" ");
        // Unlike a long label, a long preview is cut without an ellipsis.
        QTest::newRow("cut after 90") << QString(120, u'x') << QString(90, u'x');
    }
    void previewIsOneLineOfAtMost90()
    {
        QFETCH(QString, body);
        QFETCH(QString, preview);
        // Title and icon are left empty because the preview is taken from the body.
        QCOMPARE(MemoryDocRows::workspacePreview({QStringLiteral("brand_voice"), {}, {}, body}), preview);
    }

    void aWorkspaceDocOpensReadOnly()
    {
        const WorkspaceDoc doc{QStringLiteral("brand_voice"), QStringLiteral("Brand voice"), QStringLiteral("\U0001F3A8"),
                               QStringLiteral("Warm and brief.")};
        const MemoryDocSelection opened = MemoryDocSelection::forWorkspaceDoc(doc);
        QCOMPARE(opened.id, QStringLiteral("doc-brand_voice"));
        QCOMPARE(opened.meta, QStringLiteral("workspace doc \u00b7 read-only"));
        QCOMPARE(opened.content, doc.body);
        // The name is made from the title and not from the id: the blank in "Brand voice" turns
        // into a hyphen, whereas the id has an underscore.
        QCOMPARE(opened.fileName, QStringLiteral("Brand-voice.md"));
    }
};

QTEST_GUILESS_MAIN(tst_MemoryDocRows)
#include "tst_MemoryDocRows.moc"
