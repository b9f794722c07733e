/*
 * Reads and writes one wallet booking and gives its type code a name to show. The stored code
 * itself stays untouched, so what toJson writes is what fromJson read, whatever label was shown.
 */
#include "Models/Billing/WalletTransaction.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"
#include "Models/Text/Graphemes.h"

#include <array>
#include <utility>

namespace {
constexpr QStringView record = u"a wallet booking";
}

QString WalletTransaction::typeLabel() const
{
    return typeLabel(type);
}

QString WalletTransaction::typeLabel(const QString& type)
{
    // The views point at literals, which live as long as the program. The array size has to follow
    // the rows: with fewer rows than the size, the blank rest would match an empty type.
    static const std::array<std::pair<QStringView, QStringView>, 9> known{{
        {u"topup", u"Top-up"},
        {u"charge", u"Charge"},
        {u"refund", u"Refund"},
        {u"payout", u"Payout"},
        {u"escrow_hold", u"Escrow hold"},
        {u"escrow_release", u"Escrow release"},
        {u"builder_credit", u"Builder credit"},
        {u"platform_credit", u"Platform credit"},
        {u"llm_charge", u"LLM usage"},
    }};
    for (const auto& [code, label] : known)
        if (type == code)
            return label.toString();
    // A copy, since replace works in place. The unlisted code "bonus_grant" becomes "bonus grant"
    // and then "Bonus Grant".
    QString words = type;
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    return Graphemes::capitalizedWords(words);
}

QJsonObject WalletTransaction::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("amount_usd"), amountUsd},
                  {QStringLiteral("balance_after"), balanceAfter}};
    // An absent member gets no key at all, which fromJson reads back as absent.
    if (description)
        o.insert(QStringLiteral("description"), *description);
    if (createdAt)
        o.insert(QStringLiteral("created_at"), *createdAt);
    return o;
}

WalletTransaction WalletTransaction::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    WalletTransaction t;
    t.id = StrictJson::string(o, u"id", record);
    t.type = StrictJson::string(o, u"type", record);
    t.amountUsd = Json::number(o, u"amount_usd");
    t.balanceAfter = Json::number(o, u"balance_after");
    t.description = StrictJson::optString(o, u"description", record);
    t.createdAt = StrictJson::optString(o, u"created_at", record);
    return t;
}
