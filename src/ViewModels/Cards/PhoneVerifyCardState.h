#pragma once

#include "Models/Cards/PhoneVerifyCard.h"
#include "ViewModels/Cards/CardOutcome.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What the owner has typed on a phone hand-over card and how its last answer went. The
// transcript keeps one per message, outside the card's widget: after every answer the
// conversation is read again and the card is drawn from the newer record, and the typed
// value, the problem line and the busy flag carry over. It lives only as long as the
// message is listed and is never written anywhere.
class PhoneVerifyCardState : public QObject, public std::enable_shared_from_this<PhoneVerifyCardState> {
    Q_OBJECT
public:
    // Sends one request (action, value); the outcome's failure text is the line to show.
    using Submit = std::function<QCoro::Task<CardOutcome>(QString action, QString value)>;
    // Awaited after every successful request (the transcript reads the conversation again).
    using Submitted = std::function<QCoro::Task<void>()>;

    const QString& value() const { return m_value; }
    bool isBusy() const { return m_busy; }
    const QString& problem() const { return m_problem; }

    void setValue(const QString& value);

    // Answers the card's stage with the typed value; a blank value only shows the stage's
    // problem line.
    void send(const PhoneVerifyCard& card, Submit submit, Submitted onSubmitted);
    // "resend" or "cancel", without a value.
    void run(const QString& action, Submit submit, Submitted onSubmitted);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> request(std::shared_ptr<PhoneVerifyCardState> self, QString action, QString value,
                                     Submit submit, Submitted onSubmitted);

    QString m_value;
    bool m_busy = false;
    QString m_problem;
};
