/*
 * Drives the row of file type filters through its public face: construction with types, an active
 * key and a callback, then real mouse clicks. The helpers turn the row into plain strings and find
 * chips by label, so each check reads as the row a user would see.
 */
#include "Views/Artifacts/ArtifactTypeChip.h"
#include "Views/Artifacts/ArtifactTypeChips.h"

#include <QTest>

namespace {

// A star marks the selected chip, so one comparison covers labels, order and selection.
QStringList shown(const ArtifactTypeChips& row)
{
    QStringList out;
    for (const ArtifactTypeChip* chip : row.chips())
        out.append(chip->text() + (chip->isSelected() ? QStringLiteral("*") : QString()));
    return out;
}

// Returns null for an unknown label. The tests look the chip up anew for each click and keep no
// pointer across one.
ArtifactTypeChip* chip(const ArtifactTypeChips& row, const QString& label)
{
    for (ArtifactTypeChip* c : row.chips())
        if (c->text() == label)
            return c;
    return nullptr;
}

} // namespace

class TestArtifactTypeChips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One type needs no filter: nothing is drawn and no room is taken.
    void drawnOnlyForTwoTypesOrMore()
    {
        ArtifactTypeChips single({QStringLiteral("pdf")}, QString(), {});
        QVERIFY(single.chips().isEmpty());
        QCOMPARE(single.sizeHint(), QSize(0, 0));
        QCOMPARE(single.heightForWidth(300), 0);
        ArtifactTypeChips two({QStringLiteral("pdf"), QStringLiteral("image")}, QString(), {});
        QCOMPARE(shown(two), (QStringList{"All*", "PDF", "Image"}));
        QVERIFY(two.heightForWidth(300) > 0);
    }

    // Clicking the selected type clears the filter, and so does "All"; the tooltips say
    // what a click will do.
    void clicksSetTheCallersKey()
    {
        QStringList changes;
        // The row starts filtered by "pdf"; the empty key stands for "All".
        ArtifactTypeChips row({QStringLiteral("pdf"), QStringLiteral("sheet")}, QStringLiteral("pdf"),
                              [&changes](const QString& key) { changes.append(key); });
        row.resize(400, row.heightForWidth(400));
        row.show();
        QCOMPARE(shown(row), (QStringList{"All", "PDF*", "Sheet"}));
        QCOMPARE(chip(row, "PDF")->toolTip(), QStringLiteral("Show every file again"));
        QCOMPARE(chip(row, "All")->toolTip(), QStringLiteral("Show only all"));
        QCOMPARE(chip(row, "Sheet")->toolTip(), QStringLiteral("Show only sheet"));

        QTest::mouseClick(chip(row, "PDF"), Qt::LeftButton);
        QCOMPARE(shown(row), (QStringList{"All*", "PDF", "Sheet"}));
        QTest::mouseClick(chip(row, "All"), Qt::LeftButton);
        QTest::mouseClick(chip(row, "Sheet"), Qt::LeftButton);
        QTest::mouseClick(chip(row, "All"), Qt::LeftButton);
        // In click order: PDF was selected, so it clears to ""; "All" reports "" again although
        // nothing was filtered; Sheet reports "sheet"; "All" clears it.
        QCOMPARE(changes, (QStringList{"", "", "sheet", ""}));
        QCOMPARE(row.active(), QString());
    }
};

QTEST_MAIN(TestArtifactTypeChips)
#include "tst_ArtifactTypeChips.moc"
