/*
 * Opens real alert boxes and measures them: the width against title, message and screen, then the
 * buttons' roles, colours and keys, and the plain text of the labels. The helpers work out from
 * font metrics what a box must satisfy, so they need a box that is already laid out. Boxes are
 * shown with open(), which returns at once and leaves the test free to wait for the window and
 * look at it. The application's appearance outlives a single test, so it is set back after each
 * one.
 */
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString longMessage = QStringLiteral(
    "Chat history, memory, goals and tasks are permanently deleted. The agent is also removed from any team or "
    "project. This cannot be undone.");

// How many lines a label's text takes at the label's width.
int linesOf(const QLabel* label)
{
    const int height = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    // The division drops a remainder smaller than a line: a height of 50 at a spacing of 16 counts
    // as 3 lines.
    return height / QFontMetrics(label->font()).lineSpacing();
}

// The title as the window manager sets it, with the frame's room beside it.
int titleBarWidth(const AlertBox& box)
{
    // Bold is set on a copy, so measuring leaves the box's own font alone.
    QFont bold = box.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + AlertBox::titleBarAllowance;
}

} // namespace

class TestAlertBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after a failed test too, so a test that stops while the appearance is dark does not
    // hand it on to the next.
    void cleanup() { Theme::setApplicationAppearance(Appearance::Light); }

    // The rows differ in what asks for the width: the message under a short title, or the title
    // itself. The last row has an empty message, for which the message checks are skipped.
    void wideEnoughForTitleAndMessage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("a short title over a long message") << QStringLiteral("Delete \u201CJoanna\u201D?") << longMessage;
        QTest::newRow("a long title") << QStringLiteral(
            "Delete \u201CNorthwind Ceramics Spring Trade Fair Outreach Campaign Planning\u201D?")
                                      << QStringLiteral("This removes the chat from your list.");
        QTest::newRow("a notice") << QStringLiteral("You're Up to Date")
                                  << QStringLiteral("You're running the newest version of Varnel.");
        QTest::newRow("no message") << QStringLiteral("Couldn\u2019t delete agent") << QString();
    }
    void wideEnoughForTitleAndMessage()
    {
        QFETCH(QString, title);
        QFETCH(QString, message);
        AlertBox box(QMessageBox::Warning, title, message);
        box.addAction(QStringLiteral("OK"), QMessageBox::RejectRole);
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY2(box.width() >= titleBarWidth(box), qPrintable(QString::number(box.width())));
        // With the check above, the box must be at least as wide as the larger of the two: if the
        // title needed 700 pixels and the body 400, it would have to reach 700.
        QVERIFY(box.width() >= AlertBox::bodyWidth);
        // The bold line stands on one line, the message on a few.
        QCOMPARE(box.titleLabel()->text(), title);
        QCOMPARE(linesOf(box.titleLabel()), 1);
        if (!message.isEmpty()) {
            QCOMPARE(box.messageLabel()->text(), message);
            QVERIFY2(linesOf(box.messageLabel()) <= 4, qPrintable(QString::number(linesOf(box.messageLabel()))));
            // Nothing is cut: the box is as high as its content asks.
            QVERIFY(box.messageLabel()->geometry().bottom() < box.height());
        }
    }

    // A message that changes while the box is shown keeps the width rule.
    void aNewMessageKeepsTheWidth()
    {
        // Starts with a short text, so the layout made on opening does not already suit the long
        // one.
        AlertBox box(QMessageBox::Warning, QStringLiteral("Project action failed"), QStringLiteral("Not found"));
        box.addAction(QStringLiteral("OK"), QMessageBox::RejectRole);
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setMessage(longMessage);
        // Read straight after setMessage, so the new layout must be in place when that call
        // returns.
        QVERIFY(box.width() >= AlertBox::bodyWidth);
        QVERIFY(linesOf(box.messageLabel()) <= 4);
        QVERIFY(box.messageLabel()->geometry().bottom() < box.height());
    }

    void neverWiderThanTheScreen()
    {
        // 15 characters and 60 times 7 more make a title of 435 characters.
        const QString title = QStringLiteral("New teammate — ") + QStringLiteral("Growth ").repeated(60);
        AlertBox box(QMessageBox::Warning, title, QStringLiteral("Body"));
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int room = box.screen()->availableGeometry().width();
        // Makes sure the title really does not fit. On a screen wide enough for it, the next check
        // would pass without the limit having been put to use.
        QVERIFY(titleBarWidth(box) > room);
        QVERIFY(box.width() <= room);
    }

    void buttonRolesAndTheDestructiveLook()
    {
        AlertBox box(QMessageBox::Warning, QStringLiteral("Delete \u201CJoanna\u201D?"), longMessage);
        QPushButton* destroy = box.addAction(QStringLiteral("Delete agent"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        QCOMPARE(box.buttonRole(destroy), QMessageBox::DestructiveRole);
        QCOMPARE(box.buttonRole(cancel), QMessageBox::RejectRole);
        QVERIFY(AlertBox::isDestructive(destroy));
        QVERIFY(!AlertBox::isDestructive(cancel));
        // The colours are read before the box is opened, so addAction alone has to set them.
        QCOMPARE(destroy->palette().color(QPalette::Button), Theme::danger.resolve(Appearance::Light));
        QCOMPARE(destroy->palette().color(QPalette::ButtonText), Theme::inkText.resolve(Appearance::Light));
        QVERIFY(cancel->palette().color(QPalette::Button) != Theme::danger.resolve(Appearance::Light));

        // The look follows the appearance.
        Theme::setApplicationAppearance(Appearance::Dark);
        // The same button has to take the dark colours at once, without being added again and
        // before any event is handled.
        QCOMPARE(destroy->palette().color(QPalette::Button), Theme::danger.resolve(Appearance::Dark));
        QCOMPARE(destroy->palette().color(QPalette::ButtonText), Theme::inkText.resolve(Appearance::Dark));

        box.open();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // Asked only when the box is active, because QDialog can make an auto-default button the
        // default one while it is being shown.
        QVERIFY(!box.defaultButton());
        QVERIFY(!destroy->isDefault());
        QCOMPARE(box.escapeButton(), cancel);
        // Return confirms nothing; Escape is the cancel button.
        QSignalSpy clicked(&box, &QMessageBox::buttonClicked);
        // Keys go to the widget that has the focus inside the box, as typed ones would, or to the
        // box itself when none has it.
        QWidget* focused = box.focusWidget() ? box.focusWidget() : &box;
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(clicked.size(), 0);
        // Return must have left the box open for this to arrive; the one click counted is then the
        // one from Escape.
        QTest::keyClick(focused, Qt::Key_Escape);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().value<QAbstractButton*>(), cancel);
    }

    // A text from the service is shown as it stands, markup included.
    void textsArePlain()
    {
        // QLabel's default format guesses, and would take this text for rich text: the tags would
        // vanish and the image be looked up.
        const QString markup = QStringLiteral("<b>Agent</b> <img src=\"http://example.com/x.png\"> is busy");
        AlertBox box(QMessageBox::Warning, QStringLiteral("<i>Couldn\u2019t</i> delete agent"), markup);
        QCOMPARE(box.titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(box.messageLabel()->textFormat(), Qt::PlainText);
        // A changed message must not bring the guessing back.
        box.setMessage(markup + QStringLiteral(" again"));
        QCOMPARE(box.messageLabel()->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestAlertBox)
#include "tst_AlertBox.moc"
