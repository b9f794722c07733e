/*
 * Checks the card that connects a payment provider: what it shows for a prompt, which missing
 * field it reports, what it sends and how it takes the answer. Each card gets two callbacks that
 * write into members of the test object, one for the submission, which stays open until the test
 * settles it, and one for the announcement of a finished connection. Typed values and the picked
 * provider live in a state object that can be handed from one card to the next, which the last
 * test uses to replace the view while a connection is out.
 */
#include "Views/Widgets/CardButton.h"
#include "Views/Cards/PaymentProviderChip.h"
#include "Views/Cards/PaymentSetupCardView.h"

#include "PendingOutcome.h"
#include "TranscriptFixtures.h"

#include <QLineEdit>
#include <QTest>

// Needed for the outcome column in outcome_data(), since Qt Test keeps column values as meta
// types.
Q_DECLARE_METATYPE(CardOutcome)

using Values = QMap<QString, QString>;

namespace {

// Sends a mouse press and release to the middle of the button. A disabled button ignores them,
// which the double-press checks rely on. The button must not be null, as its rectangle is read
// first.
void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Wraps the given JSON object as the payment_setup member. The parsed result is dereferenced
// unchecked, so callers must pass an object that yields a prompt; "{}" is enough.
PaymentSetupPrompt promptOf(const QString& setup)
{
    return *PaymentSetupPrompt::from(MessageMetadata{Fixtures::json("{'payment_setup':" + setup + "}")});
}

// Marks the active chip with a star, so one list comparison covers names, order and selection, for
// example "Paddle*" followed by "Lemon Squeezy".
QStringList chipNames(const PaymentSetupCardView& card)
{
    QStringList out;
    for (const PaymentProviderChip* chip : card.chips())
        out.append(chip->text() + (chip->isActive() ? QStringLiteral("*") : QString()));
    return out;
}

// Finds a chip by its visible text and gives null if none matches, so the name passed on to
// click() has to be one the card offers.
PaymentProviderChip* chip(const PaymentSetupCardView& card, const QString& name)
{
    for (PaymentProviderChip* c : card.chips())
        if (c->text() == name)
            return c;
    return nullptr;
}

} // namespace

// The callbacks built in make() capture this object, and one pending outcome serves all tests; a
// card and its open call should therefore be finished within the test that made them.
class TestPaymentSetupCardView : public QObject {
    Q_OBJECT
    PendingOutcome pending;
    // Filled by the announcement callback only, so its size tells how often a card reported
    // success.
    QList<PaymentProvider> connectedCalls;
    // One entry per submission, holding the values exactly as the card passed them.
    QList<QMap<QString, QString>> sent;

    // Builds and shows a card. Pass a state to carry typed values and a running connection from
    // one card to another; tests that use a single card leave it null.
    std::unique_ptr<PaymentSetupCardView> make(const PaymentSetupPrompt& prompt,
                                               std::shared_ptr<PaymentSetupCardState> state = nullptr)
    {
        auto card = std::make_unique<PaymentSetupCardView>(
            prompt, std::move(state),
            [this](PaymentProvider provider, QMap<QString, QString> values) {
                sent.append(values);
                // The provider's raw value becomes the recorded choice, which is how a test can
                // later expect "paddle" in the list.
                return pending.call(PaymentProviders::rawValue(provider));
            },
            [this](PaymentProvider provider) { connectedCalls.append(provider); });
        // The card gets exactly the height it asks for at this width, so the room check in shown()
        // puts its own height calculation to the test.
        card->resize(460, card->heightForWidth(460));
        card->show();
        return card;
    }

    // Types into the input of the active form with this key. If there is none, QVERIFY2 records
    // the failure and leaves only this helper; the calling test goes on.
    static void type(PaymentSetupCardView& card, const QString& key, const QString& text)
    {
        QLineEdit* edit = card.inputs().value(key);
        QVERIFY2(edit, qPrintable(key));
        // Selecting first makes the typing replace the old text: "k" followed by "x" ends as "x",
        // not "kx".
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private Q_SLOTS:
    // Clears the records but does not end a call that is still open, so tests settle what they
    // start.
    void init()
    {
        pending.calls = 0;
        pending.choices.clear();
        connectedCalls.clear();
        sent.clear();
    }

    void shown_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("note");
        const QString setupSubtitle =
            QStringLiteral("Your keys go straight to your account settings \u2014 they are never shown in this chat.");
        const QString note = QStringLiteral(" takes the payment and pays you out \u2014 Varnel never holds the money.");
        // An empty prompt offers both providers and starts on Paddle, whose form has a single
        // field.
        QTest::newRow("both offered, paddle suggested")
            << "{}" << "Connect payments" << setupSubtitle << QStringList{"Paddle*", "Lemon Squeezy"}
            << QStringList{"api_key"} << "Paddle" + note;
        // The suggestion moves the star and brings up the longer form. The keys are compared as a
        // list, so their order counts too.
        QTest::newRow("lemon squeezy suggested")
            << "{'suggested_provider':'lemonsqueezy'}" << "Connect payments" << setupSubtitle
            << QStringList{"Paddle", "Lemon Squeezy*"}
            << QStringList{"api_key", "store_id", "variant_id", "webhook_secret"} << "Lemon Squeezy" + note;
        // A connected provider turns the card into a plain notice: no chips, no inputs and, by the
        // check further down, no connect button.
        QTest::newRow("already connected") << "{'connected_provider':'lemonsqueezy'}" << "Payments are connected"
                                           << "Payouts go to your Lemon Squeezy account." << QStringList{}
                                           << QStringList{} << "Lemon Squeezy" + note;
    }
    void shown()
    {
        QFETCH(QString, setup);
        const auto card = make(promptOf(setup));
        QTEST(card->titleText(), "title");
        QTEST(card->subtitleText(), "subtitle");
        QTEST(chipNames(*card), "chips");
        QTEST(card->inputs().keys(), "inputs");
        QTEST(card->morNoteText(), "note");
        // Every input has room on the card.
        for (const QLineEdit* edit : card->inputs())
            QVERIFY(edit->parentWidget()->height() >= edit->sizeHint().height());
        // The chip list serves here as the sign of set-up mode: where chips are expected there
        // must be a connect button, elsewhere it must be null.
        QFETCH(QStringList, chips);
        QCOMPARE(card->connectButton() != nullptr, !chips.isEmpty());
        // Keys are hidden while typed; identifiers are not.
        for (auto it = card->inputs().cbegin(); it != card->inputs().cend(); ++it)
            QCOMPARE(it.value()->echoMode() == QLineEdit::Password,
                     it.key() == QLatin1String("api_key") || it.key() == QLatin1String("webhook_secret"));
    }

    // Only the first blank required field of the active form is reported, and nothing is sent.
    void firstMissingField_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<Values>("typed");
        QTest::addColumn<QString>("error");
        const QString lemon = QStringLiteral("{'suggested_provider':'lemonsqueezy'}");
        QTest::newRow("paddle, nothing typed") << "{}" << Values{} << "Paddle API key is required.";
        // Spaces count as blank: the store ID is reported although something was typed and the
        // variant is filled in.
        QTest::newRow("store id of spaces") << lemon
                                            << Values{{"api_key", "k"}, {"store_id", "   "}, {"variant_id", "2"}}
                                            << "Store ID is required.";
        // Two required fields are empty, and the one that comes first in the form is named.
        QTest::newRow("store and variant missing")
            << lemon << Values{{"api_key", "k"}} << "Store ID is required.";
        QTest::newRow("webhook secret is optional, variant is not")
            << lemon << Values{{"api_key", "k"}, {"store_id", "1"}, {"webhook_secret", "w"}}
            << "Base variant ID is required.";
    }
    void firstMissingField()
    {
        QFETCH(QString, setup);
        // QFETCH is a macro, so the alias is needed: the comma inside QMap<QString, QString> would
        // be read as separating another argument.
        QFETCH(Values, typed);
        const auto card = make(promptOf(setup));
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            type(*card, it.key(), it.value());
        click(card->connectButton());
        QTEST(card->errorText(), "error");
        QCOMPARE(pending.calls, 0);
        // Picking a processor clears the error; typing does not.
        type(*card, QStringLiteral("api_key"), QStringLiteral("x"));
        QVERIFY(!card->errorText().isEmpty());
        // In the first row Paddle is already the active chip, so pressing it again has to clear
        // the error just as a real switch does.
        click(chip(*card, QStringLiteral("Paddle")));
        QCOMPARE(card->errorText(), QString());
    }

    // A key typed for one processor stays after switching (both forms use "api_key"); what
    // goes to the connection is the active form's values as typed.
    void switchingKeepsTypedValues()
    {
        const auto card = make(promptOf("{}"));
        type(*card, QStringLiteral("api_key"), QStringLiteral(" pdl_live_1 "));
        click(chip(*card, QStringLiteral("Lemon Squeezy")));
        QCOMPARE(card->inputs().value(QStringLiteral("api_key"))->text(), QStringLiteral(" pdl_live_1 "));
        type(*card, QStringLiteral("store_id"), QStringLiteral("12"));
        click(chip(*card, QStringLiteral("Paddle")));
        // Inputs lists the active form only, so the store ID typed a moment ago is no longer among
        // them.
        QCOMPARE(card->inputs().keys(), QStringList{"api_key"});
        click(card->connectButton());
        QCOMPARE(pending.choices, QStringList{"paddle"});
        // The spaces around the key must survive both switches and the submission; the card does
        // not trim them.
        QCOMPARE(sent.first().value(QStringLiteral("api_key")), QStringLiteral(" pdl_live_1 "));
        // Ends the call this test started, because the pending outcome is shared with the tests
        // that follow.
        pending.settle(CardOutcome::cancelled());
    }

    // How a connection ends. Only success connects, forgets the typed keys and announces;
    // a failure shows its text (an empty one none) and keeps the values; a cancelled
    // connection leaves the card exactly as it was, in set-up mode, and announces nothing.
    void outcome_data()
    {
        QTest::addColumn<CardOutcome>("outcome");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("error");
        QTest::newRow("done") << CardOutcome::succeeded() << true << QString();
        QTest::newRow("failed") << CardOutcome::failure(QStringLiteral("That key was refused.")) << false
                                << QStringLiteral("That key was refused.");
        QTest::newRow("failed without a text") << CardOutcome::failure(QString()) << false << QString();
        QTest::newRow("cancelled") << CardOutcome::cancelled() << false << QString();
    }
    void outcome()
    {
        QFETCH(CardOutcome, outcome);
        QFETCH(bool, connected);
        // The suggested provider is active from the start, so no chip has to be picked before
        // typing.
        const auto card = make(promptOf("{'providers':[{'id':'lemonsqueezy'}],'suggested_provider':'lemonsqueezy'}"));
        type(*card, QStringLiteral("api_key"), QStringLiteral("ls_key"));
        type(*card, QStringLiteral("store_id"), QStringLiteral("1"));
        // All required fields are now filled. The webhook secret stays empty on purpose, as it
        // must not hold back the submission.
        type(*card, QStringLiteral("variant_id"), QStringLiteral("2"));
        click(card->connectButton());
        click(card->connectButton());
        // Two presses, one call: the first already disabled the button, and the fields and chips
        // are locked with it.
        QCOMPARE(pending.calls, 1);
        QCOMPARE(card->connectButton()->text(), QStringLiteral("Connecting\u2026"));
        QVERIFY(!card->connectButton()->isEnabled());
        QVERIFY(!card->inputs().value(QStringLiteral("api_key"))->isEnabled());
        QVERIFY(!card->chips().first()->isEnabled());

        pending.settle(outcome);
        // Every outcome has to release the busy state, whatever else it changes.
        QVERIFY(!card->state().isBusy());
        QTEST(card->errorText(), "error");
        QCOMPARE(card->titleText(), connected ? QStringLiteral("Payments are connected") : QStringLiteral("Connect payments"));
        QCOMPARE(connectedCalls, connected ? QList<PaymentProvider>{PaymentProvider::lemonsqueezy} : QList<PaymentProvider>{});
        if (connected) {
            QVERIFY(card->state().values().isEmpty());
            QVERIFY(card->inputs().isEmpty());
            QVERIFY(!card->connectButton());
            // Looks at all line edits still in the widget tree, not just the listed ones, so a
            // typed key cannot linger in a field left over from the old form.
            for (const QLineEdit* edit : card->findChildren<QLineEdit*>())
                QCOMPARE(edit->text(), QString());
        } else {
            QCOMPARE(card->inputs().value(QStringLiteral("api_key"))->text(), QStringLiteral("ls_key"));
            QVERIFY(card->connectButton()->isEnabled());
            QCOMPARE(card->connectButton()->text(), QStringLiteral("Connect account"));
        }
    }

    // The row is rebuilt while the connection is under way (its busy state changed): the new
    // card shows what was typed and picked, and the answer still reaches it.
    void rebuildKeepsWhatWasTyped()
    {
        // The test holds a share of the state, so it outlives each of the three cards built on it.
        auto state = std::make_shared<PaymentSetupCardState>();
        const PaymentSetupPrompt prompt = promptOf("{}");
        auto first = make(prompt, state);
        click(chip(*first, QStringLiteral("Lemon Squeezy")));
        type(*first, QStringLiteral("api_key"), QStringLiteral("ls_key"));
        type(*first, QStringLiteral("store_id"), QStringLiteral("7"));
        first.reset();
        auto second = make(prompt, state);
        QCOMPARE(chipNames(*second), (QStringList{"Paddle", "Lemon Squeezy*"}));
        QCOMPARE(second->inputs().value(QStringLiteral("api_key"))->text(), QStringLiteral("ls_key"));
        QCOMPARE(second->inputs().value(QStringLiteral("store_id"))->text(), QStringLiteral("7"));
        // Completes the form on the second card: two required values came from the first one
        // through the state, the third is typed here.
        type(*second, QStringLiteral("variant_id"), QStringLiteral("8"));
        click(second->connectButton());
        // The card that started the connection is gone before the answer, so the answer can reach
        // the third card only by way of the shared state.
        second.reset();
        auto third = make(prompt, state);
        QCOMPARE(third->connectButton()->text(), QStringLiteral("Connecting\u2026"));
        QCOMPARE(third->inputs().value(QStringLiteral("variant_id"))->text(), QStringLiteral("8"));
        pending.settle(CardOutcome::succeeded());
        QCOMPARE(third->titleText(), QStringLiteral("Payments are connected"));
        // Three cards used this state, yet success is announced once.
        QCOMPARE(connectedCalls.size(), 1);
        QVERIFY(state->values().isEmpty());
    }
};

QTEST_MAIN(TestPaymentSetupCardView)
#include "tst_PaymentSetupCardView.moc"
