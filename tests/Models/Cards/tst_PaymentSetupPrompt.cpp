/*
 * Checks how PaymentSetupPrompt::from reads the payment_setup member and what PaymentProviders
 * says about the form for a provider. The parsing table compares whole optional prompts, so
 * connected provider, suggestion and offered list are verified together, including their
 * fallbacks. The form test reads the static field lists without any metadata.
 */
#include "Models/Cards/PaymentSetupPrompt.h"

#include "TranscriptFixtures.h"

#include <QTest>

// Needed for the optional to be a column type. QTEST also compares it with ==, so the prompt must
// stay equality-comparable.
Q_DECLARE_METATYPE(std::optional<PaymentSetupPrompt>)

namespace {

using P = PaymentProvider;

// Argument order follows the braces below: connected, suggested, offered.
PaymentSetupPrompt prompt(std::optional<P> connected, P suggested, QList<P> providers)
{
    return PaymentSetupPrompt{connected, suggested, std::move(providers)};
}

} // namespace

class TestPaymentSetupPrompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void from_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<std::optional<PaymentSetupPrompt>>("expected");
        // The order matters, since the lists are compared element by element: paddle comes first
        // in the fallback.
        const QList<P> both{P::paddle, P::lemonsqueezy};
        QTest::newRow("no key") << "{'kind':'x'}" << std::optional<PaymentSetupPrompt>();
        // Null is treated like a missing key and gives no prompt, whereas other non-objects such
        // as 'yes' read as an empty object and do give one.
        QTest::newRow("null") << "{'payment_setup':null}" << std::optional<PaymentSetupPrompt>();
        QTest::newRow("empty object offers both, paddle suggested")
            << "{'payment_setup':{}}" << std::optional(prompt(std::nullopt, P::paddle, both));
        QTest::newRow("not an object reads as empty")
            << "{'payment_setup':'yes'}" << std::optional(prompt(std::nullopt, P::paddle, both));
        // Four entries fail for different reasons: an unknown id, a bare text, a number, and an id
        // that is not text. An empty result is replaced by both providers.
        QTest::newRow("nothing matching falls back to both")
            << "{'payment_setup':{'providers':[{'id':'stripe'},'paddle',3,{'id':1}]}}"
            << std::optional(prompt(std::nullopt, P::paddle, both));
        QTest::newRow("providers not a list")
            << "{'payment_setup':{'providers':{'id':'lemonsqueezy'}}}" << std::optional(prompt(std::nullopt, P::paddle, both));
        // The suggestion is not limited to the offered list: paddle stays the default although
        // only lemonsqueezy is offered.
        QTest::newRow("only lemon squeezy")
            << "{'payment_setup':{'providers':[{'id':'lemonsqueezy'}]}}"
            << std::optional(prompt(std::nullopt, P::paddle, {P::lemonsqueezy}));
        // Four entries give three providers; 'Paddle' is dropped because ids are case-sensitive.
        QTest::newRow("order kept, duplicates stay, others skipped")
            << "{'payment_setup':{'providers':[{'id':'lemonsqueezy'},{'id':'Paddle'},{'id':'paddle'},{'id':'lemonsqueezy'}]}}"
            << std::optional(prompt(std::nullopt, P::paddle, {P::lemonsqueezy, P::paddle, P::lemonsqueezy}));
        QTest::newRow("connected becomes the suggestion")
            << "{'payment_setup':{'connected_provider':'lemonsqueezy'}}"
            << std::optional(prompt(P::lemonsqueezy, P::lemonsqueezy, both));
        // The suggestion comes from a known suggested_provider, then the connected provider, then
        // paddle.
        QTest::newRow("suggestion wins over connected")
            << "{'payment_setup':{'connected_provider':'lemonsqueezy','suggested_provider':'paddle'}}"
            << std::optional(prompt(P::lemonsqueezy, P::paddle, both));
        QTest::newRow("unknown suggestion and connected")
            << "{'payment_setup':{'connected_provider':'stripe','suggested_provider':true}}"
            << std::optional(prompt(std::nullopt, P::paddle, both));
    }
    void from()
    {
        QFETCH(QString, metadata);
        QTEST(PaymentSetupPrompt::from(MessageMetadata{Fixtures::json(metadata)}), "expected");
    }

    // The forms: required fields in order, which are hidden, and the chips' effort labels.
    void forms()
    {
        // Appends an asterisk to secret fields, so one list comparison covers key, order and
        // secrecy: a secret api_key becomes "api_key*".
        const auto keys = [](const QList<PaymentSetupField>& fields) {
            QStringList out;
            for (const PaymentSetupField& field : fields)
                out.append(field.key + (field.secret ? QStringLiteral("*") : QString()));
            return out;
        };
        QCOMPARE(keys(PaymentProviders::fields(P::paddle)), QStringList{"api_key*"});
        // The outer parentheses keep the commas of the braced list from being split into extra
        // macro arguments.
        QCOMPARE(keys(PaymentProviders::fields(P::lemonsqueezy)),
                 (QStringList{"api_key*", "store_id", "variant_id", "webhook_secret*"}));
        // webhook_secret is left out as optional, which is why the label below says 3 fields
        // although the form has four.
        QCOMPARE(keys(PaymentProviders::requiredFields(P::lemonsqueezy)), (QStringList{"api_key*", "store_id", "variant_id"}));
        QCOMPARE(PaymentProviders::effortLabel(P::paddle), QStringLiteral("1 field"));
        QCOMPARE(PaymentProviders::effortLabel(P::lemonsqueezy), QStringLiteral("3 fields"));
        for (const P provider : PaymentProviders::all())
            for (const PaymentSetupField& field : PaymentProviders::fields(provider))
                if (field.key == QLatin1String("api_key"))
                    QVERIFY(field.placeholder.endsWith(QChar(0x2026)));
    }
};

QTEST_APPLESS_MAIN(TestPaymentSetupPrompt)
#include "tst_PaymentSetupPrompt.moc"
