#pragma once

#include "Models/Cards/PaymentSetupPrompt.h"
#include "ViewModels/Cards/PaymentSetupCardState.h"
#include "Views/Widgets/ChatCardFrame.h"

#include <QMap>

#include <memory>

class CardButton;
class CardText;
class PaymentProviderChip;
class QLineEdit;
class QVBoxLayout;

// The card through which the owner connects a payment processor the employee asked for:
// one chip per offered processor, the chosen processor's form (keys hidden while typed),
// and "Connect account". The typed values go to `onConnect` as typed; once the account is
// connected the card forgets them, says "Payments are connected" for good and calls
// `onConnected` once. What the owner picked and typed lives in `state`, so a card drawn
// again for the same message shows it still; a card without one keeps its own.
class PaymentSetupCardView : public ChatCardFrame {
    Q_OBJECT
public:
    PaymentSetupCardView(PaymentSetupPrompt prompt, std::shared_ptr<PaymentSetupCardState> state,
                         PaymentSetupCardState::Connect onConnect, PaymentSetupCardState::Connected onConnected,
                         QWidget* parent = nullptr);

    const PaymentSetupPrompt& prompt() const { return m_prompt; }
    PaymentSetupCardState& state() const { return *m_state; }

    QString titleText() const;
    QString subtitleText() const;
    QString morNoteText() const;
    // The error line's text; empty while it is hidden.
    QString errorText() const;
    // Empty in connected mode.
    QList<PaymentProviderChip*> chips() const;
    // The active processor's inputs by field key; empty in connected mode.
    QMap<QString, QLineEdit*> inputs() const;
    // Null in connected mode.
    CardButton* connectButton() const;

    static constexpr int padding = 14;
    static constexpr int spacing = 12;

private:
    void refresh();
    void buildFields(PaymentProvider provider);

    PaymentSetupPrompt m_prompt;
    std::shared_ptr<PaymentSetupCardState> m_state;
    PaymentSetupCardState::Connect m_onConnect;
    PaymentSetupCardState::Connected m_onConnected;

    CardText* m_title = nullptr;
    CardText* m_subtitle = nullptr;
    QWidget* m_setup = nullptr;
    QList<PaymentProviderChip*> m_chips;
    QVBoxLayout* m_setupColumn = nullptr;
    QWidget* m_fields = nullptr;
    std::optional<PaymentProvider> m_fieldsProvider;
    QMap<QString, QLineEdit*> m_inputs;
    CardText* m_error = nullptr;
    CardButton* m_connect = nullptr;
    CardText* m_morNote = nullptr;
};
