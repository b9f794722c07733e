#pragma once

#include "Models/Cards/PhoneVerifyCard.h"
#include "ViewModels/Cards/PhoneVerifyCardState.h"
#include "Views/Widgets/ChatCardFrame.h"

#include <QDateTime>

#include <functional>
#include <memory>

class CardButton;
class CardText;
class QLineEdit;
class SymbolView;

// The card of a phone hand-over: names the site, asks for the one value it wants now (a
// phone number, the texted code or a date of birth), passes the owner's answer on, and
// offers a new code or a refusal. Once the hand-over has ended only its header is left.
// What the owner typed, the problem line and the busy flag live in `state`, so the card
// drawn from the next version of the message keeps them; a card without one keeps its own.
class PhoneVerifyCardView : public ChatCardFrame {
    Q_OBJECT
public:
    struct Inputs {
        PhoneVerifyCard card;
        PhoneVerifyCardState::Submit submit;
        PhoneVerifyCardState::Submitted onSubmitted;
        std::shared_ptr<PhoneVerifyCardState> state;
        // The clock the expiry line is read against.
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    };

    explicit PhoneVerifyCardView(Inputs inputs, QWidget* parent = nullptr);

    const PhoneVerifyCard& card() const { return m_in.card; }
    PhoneVerifyCardState& state() const { return *m_in.state; }

    SymbolView* icon() const { return m_icon; }
    QString titleText() const;
    // Empty while hidden.
    QString subtitleText() const;
    QString problemText() const;
    // The footnote lines shown, top to bottom.
    QStringList footnotes() const;
    // Null once the hand-over has ended.
    QLineEdit* input() const;
    CardButton* answerButton() const;
    // Null unless offered.
    CardButton* resendButton() const;
    CardButton* refuseButton() const;

    static constexpr int padding = 12;
    static constexpr int spacing = 8;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Inputs m_in;
    SymbolView* m_icon = nullptr;
    CardText* m_title = nullptr;
    CardText* m_subtitle = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_input = nullptr;
    CardButton* m_answer = nullptr;
    CardButton* m_resend = nullptr;
    CardButton* m_refuse = nullptr;
    CardText* m_problem = nullptr;
    CardText* m_expired = nullptr;
    CardText* m_countdown = nullptr;
    CardText* m_attempts = nullptr;
    CardText* m_note = nullptr;
};
