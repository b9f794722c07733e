/*
 * Carries a payment setup card from the choice of a processor to a settled connection. submit()
 * checks the typed fields, raises the busy flag and starts the coroutine connect(), which awaits
 * the caller's request and writes the outcome back. State changes are announced through changed(),
 * so a view can read everything again from here.
 */
#include "ViewModels/Cards/PaymentSetupCardState.h"

PaymentProvider PaymentSetupCardState::activeProvider(const PaymentSetupPrompt& prompt) const
{
    if (m_provider)
        return *m_provider;
    return connectedProvider(prompt).value_or(prompt.suggestedProvider);
}

std::optional<PaymentProvider> PaymentSetupCardState::connectedProvider(const PaymentSetupPrompt& prompt) const
{
    return m_connected ? m_connected : prompt.connectedProvider;
}

bool PaymentSetupCardState::isConnectedMode(const PaymentSetupPrompt& prompt) const
{
    return connectedProvider(prompt).has_value();
}

void PaymentSetupCardState::pick(PaymentProvider provider)
{
    m_provider = provider;
    m_error.reset();
    Q_EMIT changed();
}

void PaymentSetupCardState::setValue(const QString& key, const QString& value)
{
    // A key never typed reads as an empty string, so emptying it stores nothing and emits nothing.
    if (m_values.value(key) == value && (m_values.contains(key) || value.isEmpty()))
        return;
    m_values.insert(key, value);
    Q_EMIT changed();
}

std::optional<QString> PaymentSetupCardState::missingField(PaymentProvider provider, const QMap<QString, QString>& values)
{
    for (const PaymentSetupField& field : PaymentProviders::requiredFields(provider))
        if (values.value(field.key).trimmed().isEmpty())
            return field.label + QStringLiteral(" is required.");
    return std::nullopt;
}

void PaymentSetupCardState::submit(const PaymentSetupPrompt& prompt, Connect onConnect, Connected onConnected)
{
    if (m_busy || !onConnect)
        return;
    const PaymentProvider provider = activeProvider(prompt);
    if (const std::optional<QString> missing = missingField(provider, m_values)) {
        m_error = missing;
        Q_EMIT changed();
        return;
    }
    m_busy = true;
    m_error.reset();
    Q_EMIT changed();
    // The task starts at once and runs on after this handle is dropped. The shared pointer passed
    // in keeps the state alive until then, so the object must be owned by a shared_ptr.
    auto connecting = connect(shared_from_this(), provider, std::move(onConnect), std::move(onConnected));
}

QCoro::Task<void> PaymentSetupCardState::connect(std::shared_ptr<PaymentSetupCardState> self, PaymentProvider provider,
                                                 Connect onConnect, Connected onConnected)
{
    auto connecting = onConnect(provider, self->m_values);
    const CardOutcome outcome = co_await connecting;
    self->m_busy = false;
    if (outcome.isDone()) {
        self->m_values.clear(); // the keys are with the service now
        self->m_connected = provider;
        Q_EMIT self->changed();
        // Called last, so the callback already finds the card idle, connected and without its
        // typed keys.
        if (onConnected)
            onConnected(provider);
        co_return;
    }
    if (const std::optional<QString> text = outcome.errorText(); text && !text->isEmpty())
        self->m_error = text;
    Q_EMIT self->changed();
}
