/*
 * Types into and clicks through a modal sheet that takes a secret, and in basic-auth mode a user
 * name too, and hands them to a coroutine callback. Tests about input and about which callback
 * runs use callbacks that return at once. Those about waiting and cancelling use one that records
 * its argument in a shared Gate and then polls it, so the test decides when the callback ends. The
 * sheet starts the callback on the click but closes only from the event loop once it has returned,
 * so the tests wait for the closing and drain events before checking that nothing more happened.
 */
#include "TestSupport.h"

#include "Views/Settings/KeyEntrySheet.h"

#include <QCoroTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// A callback the test lets finish: it records what it was given and waits for release().
struct Gate {
    // One entry per call, so the list shows both how often the callback ran and with which text.
    QStringList calls;
    // Set by the test and read by waitFor(). Both run on the event loop's thread, so a plain bool
    // is enough.
    bool released = false;
    // Set as the last step of waitFor(), which lets a test see that the callback went on to its
    // end even after the sheet was deleted.
    bool finished = false;
};

// Takes the pointer by value so that the coroutine frame owns a share of the Gate. It looks every
// 5 ms and returns to the event loop in between, which keeps the sheet responsive while the
// callback is pending.
QCoro::Task<void> waitFor(std::shared_ptr<Gate> gate)
{
    while (!gate->released)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    gate->finished = true;
}

} // namespace

class TestKeyEntrySheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { drainEvents(); }

    void canSubmit_data()
    {
        QTest::addColumn<bool>("basicAuth");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << false << "" << "" << false;
        QTest::newRow("spaces and tabs") << false << "" << " \t  " << false;
        // U+00A0 and U+2003 lie outside ASCII but still count as blank.
        QTest::newRow("no-break and em spaces") << false << "" << QStringLiteral("\u00A0\u2003") << false;
        // QString::trimmed() would strip the line break as well and leave nothing, so this row
        // keeps the rule to blanks within a line.
        QTest::newRow("a line break is text") << false << "" << "\n" << true;
        QTest::newRow("key") << false << "" << "sk-1" << true;
        QTest::newRow("key in spaces") << false << "" << "  sk-1 " << true;
        QTest::newRow("basic: no user") << true << "" << "pw" << false;
        QTest::newRow("basic: blank user") << true << " \t" << "pw" << false;
        QTest::newRow("basic: no secret") << true << "maya" << "" << false;
        QTest::newRow("basic: both") << true << "maya" << "pw" << true;
        // The user name counts only in basic-auth mode.
        QTest::newRow("user ignored without basic auth") << false << "maya" << "" << false;
    }
    void canSubmit()
    {
        QFETCH(bool, basicAuth);
        QFETCH(QString, username);
        QFETCH(QString, secret);
        QFETCH(bool, enabled);
        // The rule is checked first as a plain function. The same row then goes through the real
        // fields, and the button has to agree with it.
        QCOMPARE(KeyEntrySheet::canSubmit(secret, username, basicAuth), enabled);
        KeyEntrySheet sheet(QStringLiteral("Connect Jira"), QStringLiteral("Password"), basicAuth,
                            [](QString) -> QCoro::Task<void> { co_return; });
        // Without basic auth there is no user name field and the accessor returns null, which is
        // why the typing below is guarded.
        QCOMPARE(bool(sheet.usernameField()), basicAuth);
        QVERIFY(!sheet.connectButton()->isEnabled());
        if (basicAuth)
            QTest::keyClicks(sheet.usernameField(), username);
        // A field takes no line break from the keyboard, and the test's keyboard types Latin-1 only.
        const bool typeable = std::all_of(secret.begin(), secret.end(),
                                          [](QChar c) { return c != QLatin1Char('\n') && c.unicode() < 0x80; });
        // setText() emits textChanged but not textEdited, so in these rows the button must also
        // follow text that was not typed.
        if (!typeable)
            sheet.secretField()->setText(secret);
        else
            QTest::keyClicks(sheet.secretField(), secret);
        QCOMPARE(sheet.connectButton()->isEnabled(), enabled);
    }

    // The fields and the buttons: the secret masked, no default button, the hint as the
    // secret's placeholder.
    void look()
    {
        KeyEntrySheet sheet(QStringLiteral("Connect Jira"), QStringLiteral("Password"), true,
                            [](QString) -> QCoro::Task<void> { co_return; });
        QVERIFY(sheet.isModal());
        QCOMPARE(sheet.secretField()->echoMode(), QLineEdit::Password);
        QCOMPARE(sheet.secretField()->placeholderText(), QStringLiteral("Password"));
        QCOMPARE(sheet.usernameField()->placeholderText(), QStringLiteral("Username"));
        // Read before the sheet is shown, so the width has to be fixed when the field is built
        // rather than come from a layout pass.
        QCOMPARE(sheet.secretField()->width(), KeyEntrySheet::fieldWidth);
        for (QPushButton* button : {sheet.connectButton(), sheet.cancelButton()}) {
            // A QDialog turns autoDefault on for its push buttons, and Return would then press one
            // of them. Both flags must be off to prevent that.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        // Return in a filled field does not connect.
        QTest::keyClicks(sheet.usernameField(), QStringLiteral("maya"));
        QTest::keyClicks(sheet.secretField(), QStringLiteral("pw"));
        sheet.show();
        // Both fields are filled, so "Connect" is enabled here and only the missing default keeps
        // the sheet open.
        QTest::keyClick(sheet.secretField(), Qt::Key_Return);
        QVERIFY(sheet.isVisible());
    }

    // Which callback gets what: the texts as typed; in basic-auth mode without its own
    // callback the plain one gets the secret alone. The sheet closes once it returns.
    void callbacks_data()
    {
        QTest::addColumn<bool>("basicAuth");
        QTest::addColumn<bool>("withBasic");
        QTest::addColumn<QString>("expected");
        // The basic callback is supplied here too, yet the plain one is expected: the mode
        // decides, not which callbacks exist.
        QTest::newRow("key") << false << true << "save:[  sk-1 ]";
        QTest::newRow("basic") << true << true << "basic:[ maya][  sk-1 ]";
        QTest::newRow("basic without its callback") << true << false << "save:[  sk-1 ]";
    }
    void callbacks()
    {
        QFETCH(bool, basicAuth);
        QFETCH(bool, withBasic);
        QFETCH(QString, expected);
        QStringList calls;
        // Stays empty when withBasic is false, which is how the sheet is told that there is no
        // such callback.
        KeyEntrySheet::SaveBasic basic;
        if (withBasic)
            basic = [&calls](QString user, QString secret) -> QCoro::Task<void> {
                calls << QStringLiteral("basic:[%1][%2]").arg(user, secret);
                co_return;
            };
        KeyEntrySheet sheet(
            QStringLiteral("Connect"), QStringLiteral("Paste an API key"), basicAuth,
            [&calls](QString secret) -> QCoro::Task<void> {
                calls << QStringLiteral("save:[%1]").arg(secret);
                co_return;
            },
            basic);
        sheet.show();
        // The leading space must reach the callback. Blanks matter when deciding whether the
        // button is enabled, but the texts are passed on untrimmed.
        if (basicAuth)
            QTest::keyClicks(sheet.usernameField(), QStringLiteral(" maya"));
        QTest::keyClicks(sheet.secretField(), QStringLiteral("  sk-1 "));
        QTest::mouseClick(sheet.connectButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet.isVisible());
        QCOMPARE(calls, QStringList{expected});
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QVERIFY(sheet.secretField()->text().isEmpty()); // the secret does not stay behind
    }

    // While the callback runs, "Connect" stays disabled (no second call) and the fields
    // editable; the sheet closes once it has returned.
    void connectWaitsForTheCallback()
    {
        auto gate = std::make_shared<Gate>();
        KeyEntrySheet sheet(QStringLiteral("Connect"), QStringLiteral("Paste an API key"), false,
                            [gate](QString secret) -> QCoro::Task<void> {
                                gate->calls << secret;
                                co_await waitFor(gate);
                            });
        sheet.show();
        QTest::keyClicks(sheet.secretField(), QStringLiteral("sk-1"));
        QTest::mouseClick(sheet.connectButton(), Qt::LeftButton);
        // Checked right after the click, so the sheet has to enter the saving state before control
        // returns to the event loop.
        QVERIFY(sheet.isSaving());
        QVERIFY(!sheet.connectButton()->isEnabled());
        QVERIFY(sheet.secretField()->isEnabled());
        // The field now reads "sk-12", which would normally enable the button. The running
        // callback has to outweigh the change of text.
        QTest::keyClicks(sheet.secretField(), QStringLiteral("2"));
        QVERIFY(!sheet.connectButton()->isEnabled());
        QTest::mouseClick(sheet.connectButton(), Qt::LeftButton);
        // Long enough for several of the 5 ms polls, so the sheet is still open because the gate
        // is closed and not because nothing has run yet.
        QTest::qWait(30);
        QVERIFY(sheet.isVisible());
        gate->released = true;
        QTRY_VERIFY(!sheet.isVisible());
        // One entry means the second click did nothing, and "sk-1" without the "2" means the
        // callback got the text as it was at the click.
        QCOMPARE(gate->calls, QStringList{"sk-1"});
    }

    // Cancel closes at once, also while a callback runs; the callback runs on to its end and
    // touches neither the closed sheet nor, once it is gone, anything of it.
    void cancelDuringASlowCallback_data()
    {
        QTest::addColumn<bool>("deleteSheet");
        QTest::newRow("sheet kept") << false;
        QTest::newRow("sheet deleted") << true;
    }
    void cancelDuringASlowCallback()
    {
        QFETCH(bool, deleteSheet);
        auto gate = std::make_shared<Gate>();
        // Created on the heap so that one row can delete it while its callback is still suspended.
        auto* sheet = new KeyEntrySheet(QStringLiteral("Connect"), QStringLiteral("Paste an API key"), false,
                                        [gate](QString secret) -> QCoro::Task<void> {
                                            gate->calls << secret;
                                            // The captured gate lives in the lambda object, which
                                            // may be gone by the time the wait ends. waitFor()
                                            // holds its own copy, and nothing after this co_await
                                            // reads the capture.
                                            co_await waitFor(gate);
                                        });
        // Turns null when the sheet is destroyed, so the last block can tell that the sheet it
        // kept still exists.
        QPointer<KeyEntrySheet> watched(sheet);
        sheet->show();
        QTest::keyClicks(sheet->secretField(), QStringLiteral("sk-1"));
        QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(sheet->result(), int(QDialog::Rejected));
        if (deleteSheet)
            delete sheet;
        gate->released = true;
        QTRY_VERIFY(gate->finished);
        // finished is set just before waitFor() returns, so whatever the sheet does after its
        // callback may still be due. It has to run before the result is compared again.
        drainEvents();
        QCOMPARE(gate->calls, QStringList{"sk-1"});
        if (!deleteSheet) {
            QVERIFY(watched);
            QCOMPARE(watched->result(), int(QDialog::Rejected)); // not accepted afterwards
            QVERIFY(!watched->isVisible());
            delete watched.data();
        }
    }

    // Cancel with nothing running calls nothing.
    void cancelCallsNothing()
    {
        bool called = false;
        KeyEntrySheet sheet(QStringLiteral("Connect"), QStringLiteral("Paste an API key"), false,
                            [&called](QString) -> QCoro::Task<void> {
                                called = true;
                                co_return;
                            });
        sheet.show();
        QTest::keyClicks(sheet.secretField(), QStringLiteral("sk-1"));
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        QVERIFY(!sheet.isVisible());
        // A callback that was merely queued would run here and be caught by the next check.
        drainEvents();
        QVERIFY(!called);
        // The secret is cleared on Cancel as well as after a successful connect.
        QVERIFY(sheet.secretField()->text().isEmpty());
    }
};

QTEST_MAIN(TestKeyEntrySheet)
#include "tst_KeyEntrySheet.moc"
