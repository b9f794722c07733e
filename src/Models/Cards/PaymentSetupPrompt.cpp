/*
 * Reads the payment setup request from message metadata into a prompt that always has processors
 * to offer and one to suggest. Unrecognised names are dropped and defaults fill the gaps.
 */
#include "Models/Cards/PaymentSetupPrompt.h"

namespace {

std::optional<PaymentProvider> providerMember(const JSONObject& setup, const QString& key)
{
    const auto found = setup.constFind(key);
    if (found == setup.constEnd())
        return std::nullopt;
    const std::optional<QString> raw = found->stringValue();
    return raw ? PaymentProviders::fromRawValue(*raw) : std::nullopt;
}

} // namespace

std::optional<PaymentSetupPrompt> PaymentSetupPrompt::from(const MessageMetadata& metadata)
{
    const auto found = metadata.raw.constFind(QStringLiteral("payment_setup"));
    if (found == metadata.raw.constEnd() || found->isNull())
        return std::nullopt;
    // A value that is present but not an object is read as an empty one, so the prompt still
    // appears, with its defaults.
    const JSONObject setup = found->objectValue() ? *found->objectValue() : JSONObject();

    PaymentSetupPrompt prompt;
    QList<PaymentProvider> offered;
    if (const auto list = setup.constFind(QStringLiteral("providers")); list != setup.constEnd() && list->arrayValue()) {
        for (const JSONValue& element : *list->arrayValue()) {
            const JSONValue::Object* entry = element.objectValue();
            if (!entry)
                continue;
            if (const std::optional<PaymentProvider> provider = providerMember(*entry, QStringLiteral("id")))
                offered.append(*provider);
        }
    }
    // The prompt starts out with the full catalogue, which is replaced only when a processor was
    // recognised. Order and duplicates stay as sent.
    if (!offered.isEmpty())
        prompt.providers = offered;
    // Must be read before the suggestion, which falls back to it: with "lemonsqueezy" connected
    // and no suggestion, Lemon Squeezy is suggested.
    prompt.connectedProvider = providerMember(setup, QStringLiteral("connected_provider"));
    prompt.suggestedProvider = providerMember(setup, QStringLiteral("suggested_provider"))
                                   .value_or(prompt.connectedProvider.value_or(PaymentProvider::paddle));
    return prompt;
}
