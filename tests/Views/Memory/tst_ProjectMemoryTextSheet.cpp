// The memory text sheet shows its text exactly as stored and lets it be copied.
#include "Views/Memory/ProjectMemoryTextSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Builds each sheet straight from four strings, with no model or server behind it. The second
// string comes back as the title, the third decides whether the meta line shows, and the fourth is
// the content. Only the scrolling and copying test shows the sheet, since it needs a real layout
// and keyboard focus.
class TestProjectMemoryTextSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Markdown marks, markup and blanks stay as written; nothing is formatted or loaded.
    void contentIsShownLiterally()
    {
        const QString content = QStringLiteral("# Pricing\n\n  **Mugs** at 24 EUR <b>bold</b> [link](https://x.example)\n"
                                               "<img src=\"file:///etc/passwd\">  \n");
        ProjectMemoryTextSheet sheet({QStringLiteral("doc:decisions_md"), QStringLiteral("<i>Decisions</i>"),
                                      QStringLiteral("Project context"), content});
        // An exact comparison, so the two blanks before the last line break and the break itself
        // must survive too.
        QCOMPARE(sheet.contentView()->toPlainText(), content);
        QVERIFY(sheet.contentView()->isReadOnly());
        // The format is checked as well, because text() would return the tags unchanged even if
        // the label rendered them.
        QCOMPARE(sheet.titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("<i>Decisions</i>"));
        // isVisibleTo answers for a sheet that was never shown, where isVisible would be false for
        // any child.
        QVERIFY(sheet.metaLabel()->isVisibleTo(&sheet));
    }

    void emptyMetaLeavesOnlyTheTitle()
    {
        ProjectMemoryTextSheet sheet({QStringLiteral("x"), QStringLiteral("Note"), QString(), QString()});
        QVERIFY(!sheet.metaLabel()->isVisibleTo(&sheet));
        QVERIFY(sheet.contentView()->toPlainText().isEmpty());
    }

    // A long text scrolls below the header, and what is selected can be copied.
    void longTextScrollsAndCopies()
    {
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines.append(QStringLiteral("Line %1 of the glossary").arg(i));
        ProjectMemoryTextSheet sheet({QStringLiteral("x"), QStringLiteral("Glossary"), QStringLiteral("Project context"),
                                      lines.join(QLatin1Char('\n'))});
        // At the smallest size 200 lines can't fit, so the scroll bar must have a range.
        sheet.resize(ProjectMemoryTextSheet::minimumWidth, ProjectMemoryTextSheet::minimumHeight);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QVERIFY(sheet.contentView()->verticalScrollBar()->maximum() > 0);
        // The title's place before scrolling; it must be the same afterwards, so only the content
        // moves.
        const QPoint header = sheet.titleLabel()->mapTo(&sheet, QPoint());
        sheet.contentView()->verticalScrollBar()->setValue(sheet.contentView()->verticalScrollBar()->maximum());
        QCOMPARE(sheet.titleLabel()->mapTo(&sheet, QPoint()), header);

        sheet.contentView()->setFocus();
        sheet.contentView()->selectAll();
        QTest::keySequence(sheet.contentView(), QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));

        // The spy has to be connected before the click, or it would miss the signal.
        QSignalSpy closed(&sheet, &QDialog::accepted);
        QTest::mouseClick(sheet.doneButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(TestProjectMemoryTextSheet)
#include "tst_ProjectMemoryTextSheet.moc"
