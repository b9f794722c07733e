#include "Services/Cards/PhoneVerifyService.h"

#include "Core/Foundation/APIError.h"

QCoro::Task<void> PhoneVerifyService::submit(PhoneVerifyCard card, QString agentID, QString action, QString value,
                                             std::optional<QString> teamSlug, CancellationToken cancel)
{
    auto posting = m_api->postJSONRaw(QStringLiteral("api/v2/user/phone-verification"),
                                      submitBody(card, agentID, action, value, teamSlug), cancel);
    co_await posting;
}

JSONObject PhoneVerifyService::submitBody(const PhoneVerifyCard& card, const QString& agentID, const QString& action,
                                          const QString& value, const std::optional<QString>& teamSlug,
                                          const QLocale& locale)
{
    JSONObject body;
    body.insert(QStringLiteral("hostname"), card.hostname);
    body.insert(QStringLiteral("agent_id"), agentID);
    body.insert(QStringLiteral("action"), action);
    if (action == PhoneVerifyCard::answerAction(card.stage)) {
        body.insert(PhoneVerifyCard::valueKey(card.stage), value.trimmed());
        if (card.stage == PhoneVerifyCard::Stage::birthDate) {
            const QString language = locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage
                ? QString()
                : QLocale::languageToCode(locale.language());
            const bool english = language.isEmpty() || language == QLatin1String("en");
            body.insert(QStringLiteral("date_order"), english ? QStringLiteral("mdy") : QStringLiteral("dmy"));
        }
    }
    if (teamSlug && !teamSlug->isEmpty())
        body.insert(QStringLiteral("team_slug"), *teamSlug);
    return body;
}

QString PhoneVerifyService::message(std::exception_ptr failure, PhoneVerifyCard::Stage)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const APIError& error) {
        if (error.kind() == APIError::Kind::Server)
            text = error.message().value_or(QString());
    } catch (...) {
    }
    if (text.contains(QLatin1String("bad_phone")))
        return QStringLiteral("Enter the number with the country code.");
    if (text.contains(QLatin1String("bad_code")))
        return QStringLiteral("Enter the digits from the SMS.");
    return QStringLiteral("Could not pass that on. Try again.");
}
