/*
 * Validates and sends the owner's answers on a phone hand-over card. send() checks the typed value
 * and passes it to run(), which raises the busy flag and starts request() to await the service and
 * record the outcome.
 */
#include "ViewModels/Cards/PhoneVerifyCardState.h"

void PhoneVerifyCardState::setValue(const QString& value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT changed();
}

void PhoneVerifyCardState::send(const PhoneVerifyCard& card, Submit submit, Submitted onSubmitted)
{
    if (m_busy)
        return;
    if (const std::optional<QString> problem = card.problem(m_value)) {
        m_problem = *problem;
        Q_EMIT changed();
        return;
    }
    run(PhoneVerifyCard::answerAction(card.stage), std::move(submit), std::move(onSubmitted));
}

void PhoneVerifyCardState::run(const QString& action, Submit submit, Submitted onSubmitted)
{
    if (m_busy || !submit)
        return;
    m_busy = true;
    m_problem.clear();
    Q_EMIT changed();
    // A resend or cancel goes out with an empty string, whatever is typed.
    const bool answer = action != QLatin1String("resend") && action != QLatin1String("cancel");
    auto requesting = request(shared_from_this(), action, answer ? m_value : QString(), std::move(submit),
                              std::move(onSubmitted));
}

QCoro::Task<void> PhoneVerifyCardState::request(std::shared_ptr<PhoneVerifyCardState> self, QString action,
                                                QString value, Submit submit, Submitted onSubmitted)
{
    auto submitting = submit(action, value);
    const CardOutcome outcome = co_await submitting;
    if (outcome.isDone()) {
        self->m_value.clear();
        Q_EMIT self->changed();
        if (onSubmitted) {
            // The busy flag stays up during this reload, so no second answer can go out while the
            // card still shows the stage just answered.
            auto reloading = onSubmitted();
            co_await reloading;
        }
    } else if (const std::optional<QString> text = outcome.errorText()) {
        // The typed value is kept here, ready to be corrected.
        self->m_problem = *text;
    }
    self->m_busy = false;
    Q_EMIT self->changed();
}
