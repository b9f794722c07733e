/*
 * Shows the dialog with a short and a long title and checks its width against a fixed minimum and
 * against the measured title.
 */
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/SidebarPromptDialog.h"

#include <QTest>

class TestSidebarPromptDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window is wide enough for its title in the title bar.
    void wideEnoughForTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("short") << QStringLiteral("Rename chat");
        QTest::newRow("a team with a long name")
            << QStringLiteral("New teammate \u2014 Northwind Ceramics Spring Trade Fair Outreach");
    }
    void wideEnoughForTheTitle()
    {
        QFETCH(QString, title);
        SidebarPromptDialog dialog(title, {}, QStringLiteral("Handle"), {}, QStringLiteral("Create"), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() >= SidebarPromptDialog::minimumDialogWidth);
        // Measured in bold, so the dialog must leave room for a title drawn heavier than its own
        // font. The allowance is added on top of the text, so the title's width alone is not
        // enough.
        QFont bold = dialog.font();
        bold.setBold(true);
        QVERIFY(dialog.width() >= QFontMetrics(bold).horizontalAdvance(title) + AlertBox::titleBarAllowance);
    }
};

QTEST_MAIN(TestSidebarPromptDialog)
#include "tst_SidebarPromptDialog.moc"
