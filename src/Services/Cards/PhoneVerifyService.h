#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Cards/PhoneVerifyCard.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QLocale>
#include <QString>

#include <exception>
#include <optional>

// Passes the owner's answers on a phone hand-over (a number, a code, a date of birth, a
// resend or a refusal) to the employee waiting for them. Holds its client and nothing
// else; failures are the client's APIError, unchanged. Answers are secrets: never logged.
class PhoneVerifyService {
public:
    explicit PhoneVerifyService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // POST "api/v2/user/phone-verification"; the reply is not read.
    QCoro::Task<void> submit(PhoneVerifyCard card, QString agentID, QString action, QString value,
                             std::optional<QString> teamSlug, CancellationToken cancel = {});

    // "hostname", "agent_id", "action"; for the stage's own answer also its value trimmed
    // and, for a date, "date_order" ("mdy" for English or no language, "dmy" otherwise);
    // "team_slug" when given and not empty.
    static JSONObject submitBody(const PhoneVerifyCard& card, const QString& agentID, const QString& action,
                                 const QString& value, const std::optional<QString>& teamSlug,
                                 const QLocale& locale = QLocale());

    // The line for a failed answer: the service's "bad_phone" or "bad_code" marker in a
    // server error's message selects its own text, anything else a general one.
    static QString message(std::exception_ptr failure, PhoneVerifyCard::Stage stage);

private:
    APIClient* m_api;
};
