#pragma once

#include "Models/Cards/PaymentSetupPrompt.h"
#include "ViewModels/Cards/CardOutcome.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What the owner has picked and typed on a payment setup card, and where the connection
// stands. The transcript keeps one per message, outside the card's widget, so that a
// rebuilt card (the row redrawn, scrolled away and back) shows the same values; it lives
// only as long as the message is listed and is never written anywhere. Typed keys are
// secrets: nothing here logs them, and they are dropped once the account is connected.
//
// A connection that comes back cancelled changes nothing: the card stays in set-up mode
// with its values and no error, and nothing is announced.
class PaymentSetupCardState : public QObject, public std::enable_shared_from_this<PaymentSetupCardState> {
    Q_OBJECT
public:
    using Connect = std::function<QCoro::Task<CardOutcome>(PaymentProvider, QMap<QString, QString>)>;
    using Connected = std::function<void(PaymentProvider)>;

    std::optional<PaymentProvider> provider() const { return m_provider; }
    const QMap<QString, QString>& values() const { return m_values; }
    QString value(const QString& key) const { return m_values.value(key); }
    bool isBusy() const { return m_busy; }
    const std::optional<QString>& error() const { return m_error; }
    std::optional<PaymentProvider> connected() const { return m_connected; }

    // The owner's pick, else the processor connected here, else the prompt's connected
    // one, else the prompt's suggestion.
    PaymentProvider activeProvider(const PaymentSetupPrompt& prompt) const;
    bool isConnectedMode(const PaymentSetupPrompt& prompt) const;
    // The processor named as connected: this card's connection, else the prompt's.
    std::optional<PaymentProvider> connectedProvider(const PaymentSetupPrompt& prompt) const;

    // Picks a processor and clears the error; typed values stay.
    void pick(PaymentProvider provider);
    // Keeps an edit as typed; the error stays.
    void setValue(const QString& key, const QString& value);

    // Checks the active processor's required fields in order and reports only the first
    // blank one ("<label> is required."); otherwise connects through `onConnect` and, once
    // it succeeded, forgets the typed values and calls `onConnected`. Ignored while busy.
    void submit(const PaymentSetupPrompt& prompt, Connect onConnect, Connected onConnected);

    // The text of a blank required field, none when every required field holds text.
    static std::optional<QString> missingField(PaymentProvider provider, const QMap<QString, QString>& values);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> connect(std::shared_ptr<PaymentSetupCardState> self, PaymentProvider provider,
                                     Connect onConnect, Connected onConnected);

    std::optional<PaymentProvider> m_provider;
    QMap<QString, QString> m_values;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<PaymentProvider> m_connected;
};
