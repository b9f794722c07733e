/*
 * Checks the card through which the owner answers a site's request for a phone number, an SMS code
 * or a birth date. Each view gets a submit callback, a follow-up callback and a fixed clock; the
 * two callbacks wait on separate pending outcomes, so a test decides when the answer arrives and
 * when the re-read after it ends. Typed text, the problem line and the busy flag sit in a state
 * object that a newer card can take over. The first test compares cards with a table of records,
 * the others press, type and settle.
 */
#include "Views/Widgets/CardButton.h"
#include "Views/Cards/PhoneVerifyCardView.h"
#include "Views/Widgets/SymbolView.h"

#include "PendingOutcome.h"
#include "TranscriptFixtures.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Goes through real mouse events, so a press on a disabled button has no effect; the once-only
// checks depend on that.
void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The extra members are placed straight after the hostname, so the text must be empty or begin
// with a comma. The result is dereferenced unchecked and therefore has to parse into a card.
PhoneVerifyCard cardOf(const QString& members)
{
    return *PhoneVerifyCard::from(
        MessageMetadata{Fixtures::json("{'phone_verify':{'kind':'phone_verify','hostname':'shop.example'" + members + "}}")});
}

// Every view takes this as the present time, which keeps the countdown texts the same on every
// run: 10:00:10Z is ten seconds ahead, 09:59:30Z half a minute past.
const QDateTime fixedNow(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);

} // namespace

class TestPhoneVerifyCardView : public QObject {
    Q_OBJECT
    PendingOutcome pending;
    // Holds the re-read that follows a passed answer, apart from the answer itself, so a test can
    // look at the card between the two.
    PendingOutcome reload;
    QStringList values;
    int reloads = 0;

    // Counts the re-read as soon as it starts, then waits until the test settles it. The outcome
    // is dropped, so any kind of settling ends the wait.
    QCoro::Task<void> reloadCall()
    {
        ++reloads;
        co_await reload.call();
    }

    // Builds and shows a view with callbacks bound to this object. Give it a state to continue
    // where an earlier view left off.
    std::unique_ptr<PhoneVerifyCardView> make(const PhoneVerifyCard& card, std::shared_ptr<PhoneVerifyCardState> state = nullptr)
    {
        PhoneVerifyCardView::Inputs in;
        in.card = card;
        in.state = std::move(state);
        // The action ends up in the pending choices and the value in its own list, so the entries
        // with the same index belong to one request.
        in.submit = [this](QString action, QString value) {
            values.append(value);
            return pending.call(action);
        };
        in.onSubmitted = [this] { return reloadCall(); };
        in.now = [] { return fixedNow; };
        auto view = std::make_unique<PhoneVerifyCardView>(std::move(in));
        view->resize(440, view->heightForWidth(440));
        view->show();
        return view;
    }

private Q_SLOTS:
    void init()
    {
        pending.calls = 0;
        pending.choices.clear();
        reload.calls = 0;
        values.clear();
        reloads = 0;
    }

    void shown_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("placeholder"); // empty: no form
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("resend");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QStringList>("footnotes");
        const QString number = QStringLiteral("Only shop.example gets this number.");
        const QString phoneRefusal = QStringLiteral("Do not use my phone");
        // With no stage in the record the card asks for the phone number.
        QTest::newRow("phone, empty state") << "" << "iphone.gen3" << "Phone number needed"
                                            << "shop.example asks for a phone number." << "+1 555 000 0000"
                                            << "Use this number" << false << phoneRefusal << QStringList{number};
        // Ten seconds left are shown as one minute, not zero. Resending is offered although the
        // record does not mention it.
        QTest::newRow("code: countdown, one attempt")
            << ",'stage':'code','masked_phone':'+1 ••• 42','code_expires_at':'2026-01-01T10:00:10Z','attempts_left':1"
            << "iphone.gen3" << "Code from the SMS" << "shop.example texted a code to +1 ••• 42." << "Code from the SMS"
            << "Pass the code on" << true << phoneRefusal << QStringList{"Expires in 1 min", "1 attempt left", number};
        // Without a masked number three middle dots take its place, and an expiry in the past
        // turns the countdown into a request for a new code.
        QTest::newRow("code: expired, three attempts, no resend")
            << ",'stage':'code','code_expires_at':'2026-01-01T09:59:30Z','attempts_left':3,'can_resend':false"
            << "iphone.gen3" << "Code from the SMS" << "shop.example texted a code to \u00B7\u00B7\u00B7."
            << "Code from the SMS" << "Pass the code on" << false << phoneRefusal
            << QStringList{"That code has expired \u2014 ask the site to send a new one.", "3 attempts left", number};
        // An expiry that cannot be read and a count of zero each drop their footnote instead of
        // showing something wrong.
        QTest::newRow("code: unreadable expiry, no attempts")
            << ",'stage':'code','code_expires_at':'in a minute','attempts_left':0" << "iphone.gen3" << "Code from the SMS"
            << "shop.example texted a code to \u00B7\u00B7\u00B7." << "Code from the SMS" << "Pass the code on" << true
            << phoneRefusal << QStringList{number};
        // Resend and the attempt count belong to the code stage; the same members are ignored
        // here.
        QTest::newRow("birth date, resend does not matter")
            << ",'stage':'birth_date','can_resend':true,'attempts_left':2" << "iphone.gen3" << "Date of birth needed"
            << "shop.example asks to confirm your age." << "YYYY-MM-DD" << "Use this date" << false
            << "Do not use my date of birth" << QStringList{"Only shop.example gets this date."};
        // The state outranks the stage: this record still says "code", but the card shows the
        // result and no form.
        QTest::newRow("verified") << ",'stage':'code','state':'verified'" << "checkmark.seal.fill" << "Phone confirmed"
                                  << "" << "" << "" << false << "" << QStringList{};
        QTest::newRow("failed") << ",'state':'failed'" << "xmark.circle.fill"
                                << "Cancelled \u2014 the agent will not use your phone here." << "" << "" << ""
                                << false << "" << QStringList{};
    }
    void shown()
    {
        QFETCH(QString, members);
        QFETCH(QString, placeholder);
        QFETCH(bool, resend);
        const auto view = make(cardOf(members));
        QTEST(view->icon()->name(), "symbol");
        QTEST(view->titleText(), "title");
        QTEST(view->subtitleText(), "subtitle");
        QTEST(view->footnotes(), "footnotes");
        QCOMPARE(view->input() != nullptr, !placeholder.isEmpty());
        QCOMPARE(view->resendButton() != nullptr, resend);
        // A settled card has no form, so there are no answer or refuse buttons to read.
        if (!view->input())
            return;
        QCOMPARE(view->input()->placeholderText(), placeholder);
        QTEST(view->answerButton()->text(), "answer");
        QTEST(view->refuseButton()->text(), "refuse");
    }

    // A blank answer only shows the stage's line; an answer goes out once however often it
    // is pressed, a refused one keeps the value and shows the service's line, and a passed
    // one clears the value and keeps the card busy until the conversation is read again.
    void answering()
    {
        const auto view = make(cardOf(",'stage':'code'"));
        // The two spaces count as blank for the check yet stay in the field, which is why the
        // value sent later is "  1234".
        QTest::keyClicks(view->input(), QStringLiteral("  "));
        click(view->answerButton());
        QCOMPARE(view->problemText(), QStringLiteral("Enter the digits from the SMS."));
        QCOMPARE(pending.calls, 0);

        QTest::keyClicks(view->input(), QStringLiteral("1234"));
        // The Return key submits like the button does; the two clicks after it find the card busy.
        QTest::keyClick(view->input(), Qt::Key_Return);
        click(view->answerButton());
        click(view->resendButton());
        QCOMPARE(pending.choices, QStringList{"submit_code"});
        QCOMPARE(values, QStringList{"  1234"});
        // Sending the answer clears the line left by the blank attempt.
        QCOMPARE(view->problemText(), QString());
        QCOMPARE(view->answerButton()->text(), QStringLiteral("Sending\u2026"));
        QVERIFY(!view->input()->isEnabled());
        QVERIFY(!view->refuseButton()->isEnabled());
        pending.settle(CardOutcome::failure(QStringLiteral("Enter the digits from the SMS.")));
        QCOMPARE(view->problemText(), QStringLiteral("Enter the digits from the SMS."));
        QCOMPARE(view->input()->text(), QStringLiteral("  1234"));
        // A refused answer must not trigger a re-read; only a passed one does.
        QCOMPARE(reloads, 0);

        click(view->answerButton());
        pending.settle(CardOutcome::succeeded());
        // The value is cleared when the answer passes, before the re-read is finished.
        QCOMPARE(view->input()->text(), QString());
        QCOMPARE(reloads, 1);
        QVERIFY(view->state().isBusy());
        // The answer is through but the re-read is not, so this press must be ignored; the count
        // stays at two.
        click(view->refuseButton());
        QCOMPARE(pending.calls, 2);
        reload.settle(CardOutcome::succeeded());
        QVERIFY(!view->state().isBusy());
        QCOMPARE(view->answerButton()->text(), QStringLiteral("Pass the code on"));
    }

    // A resend and a refusal carry no value; a cancelled request changes nothing.
    void resendAndRefuse()
    {
        const auto view = make(cardOf(",'stage':'code'"));
        // Text is typed first so that the checks can tell a request without a value from one made
        // with an empty field.
        QTest::keyClicks(view->input(), QStringLiteral("99"));
        click(view->resendButton());
        pending.settle(CardOutcome::cancelled());
        QCOMPARE(view->input()->text(), QStringLiteral("99"));
        QCOMPARE(view->problemText(), QString());
        QCOMPARE(reloads, 0);
        // This press works only because the cancelled resend released the busy state.
        click(view->refuseButton());
        pending.settle(CardOutcome::failure(QStringLiteral("Could not pass that on. Try again.")));
        QCOMPARE(pending.choices, (QStringList{"resend", "cancel"}));
        // Neither request took the typed "99" along.
        QCOMPARE(values, (QStringList{QString(), QString()}));
        QCOMPARE(view->problemText(), QStringLiteral("Could not pass that on. Try again."));
    }

    // The conversation brings the next version of the message while the answer is still
    // being taken in: the card drawn from it keeps the value, the line and the busy flag.
    void newerRecordKeepsState()
    {
        auto state = std::make_shared<PhoneVerifyCardState>();
        auto first = make(cardOf(""), state);
        QTest::keyClicks(first->input(), QStringLiteral("+49 30 1234567"));
        click(first->answerButton());
        // The view that sent the number goes away while its request is still out; only the state
        // carries on.
        first.reset();
        // The stage moves from phone to code, yet the typed number and the busy flag come from the
        // state, not from the new record.
        auto second = make(cardOf(",'stage':'code','attempts_left':3"), state);
        QVERIFY(!second->input()->isEnabled());
        QCOMPARE(second->answerButton()->text(), QStringLiteral("Sending\u2026"));
        QCOMPARE(second->input()->text(), QStringLiteral("+49 30 1234567"));
        // The failure is delivered to a view that did not send the request.
        pending.settle(CardOutcome::failure(QStringLiteral("Enter the number with the country code.")));
        QCOMPARE(second->problemText(), QStringLiteral("Enter the number with the country code."));
        second.reset();
        // Built after the answer arrived, so the line it shows can only have been kept in the
        // state.
        const auto third = make(cardOf(",'stage':'code'"), state);
        QCOMPARE(third->problemText(), QStringLiteral("Enter the number with the country code."));
        QCOMPARE(third->input()->text(), QStringLiteral("+49 30 1234567"));
    }
};

QTEST_MAIN(TestPhoneVerifyCardView)
#include "tst_PhoneVerifyCardView.moc"
