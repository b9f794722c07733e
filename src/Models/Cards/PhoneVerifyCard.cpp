/*
 * Reads a phone verification request from message metadata and supplies the words, input hints and
 * answer keys for its card. The stage selects what is asked for, while the state tells whether the
 * request is still open. Parsing is lenient except for the kind and the hostname, without which
 * there is no card. The expiry stays text until the remaining minutes are asked for.
 */
#include "Models/Cards/PhoneVerifyCard.h"

#include "Models/Foundation/ISOTimestamp.h"

#include <cmath>
#include <limits>

namespace {

std::optional<QString> stringMember(const JSONObject& object, const QString& key)
{
    const auto found = object.constFind(key);
    return found == object.constEnd() ? std::nullopt : found->stringValue();
}

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2; a value that is not a number gives 0.
qint64 truncatedCount(const JSONValue& value)
{
    if (const std::optional<qint64> whole = value.integerValue())
        return *whole;
    const std::optional<double> number = value.numberValue();
    if (!number || std::isnan(*number))
        return 0;
    const double truncated = std::trunc(*number);
    // This literal is not exact as a double and becomes 2^63, so the comparison catches every
    // value too large for the cast below.
    if (truncated >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (truncated <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(truncated);
}

} // namespace

std::optional<PhoneVerifyCard> PhoneVerifyCard::from(const MessageMetadata& metadata)
{
    const auto found = metadata.raw.constFind(QStringLiteral("phone_verify"));
    if (found == metadata.raw.constEnd() || !found->objectValue() || found->objectValue()->isEmpty())
        return std::nullopt;
    const JSONObject& object = *found->objectValue();
    if (stringMember(object, QStringLiteral("kind")) != QLatin1String("phone_verify"))
        return std::nullopt;
    PhoneVerifyCard card;
    card.hostname = stringMember(object, QStringLiteral("hostname")).value_or(QString()).trimmed();
    // The card's sentences are built around the hostname, so a blank one yields no card.
    if (card.hostname.isEmpty())
        return std::nullopt;
    const QString stage = stringMember(object, QStringLiteral("stage")).value_or(QString());
    // An absent or unknown stage is treated as the phone stage.
    card.stage = stage == QLatin1String("code")           ? Stage::code
                 : stage == QLatin1String("birth_date") ? Stage::birthDate
                                                          : Stage::phone;
    card.state = stringMember(object, QStringLiteral("state")).value_or(QString());
    card.maskedPhone = stringMember(object, QStringLiteral("masked_phone")).value_or(QString());
    card.codeExpiresAt = stringMember(object, QStringLiteral("code_expires_at"));
    // An absent count keeps the field's default, whereas one that is present but not a number
    // becomes 0.
    if (const auto attempts = object.constFind(QStringLiteral("attempts_left")); attempts != object.constEnd())
        card.attemptsLeft = truncatedCount(*attempts);
    // Only an explicit false in the metadata turns resending off here; a value of another type
    // counts as true.
    if (const auto resend = object.constFind(QStringLiteral("can_resend")); resend != object.constEnd())
        card.canResend = resend->boolValue().value_or(true);
    return card;
}

bool PhoneVerifyCard::isOpen() const
{
    // Open is the fallback: an empty or unknown state still leaves the card waiting for an answer.
    return state != QLatin1String("verified") && state != QLatin1String("failed");
}

QString PhoneVerifyCard::title() const
{
    // The final states are tested before the stage, so a verified card reads "Phone confirmed"
    // whichever stage it ended in.
    if (state == QLatin1String("verified"))
        return QStringLiteral("Phone confirmed");
    if (state == QLatin1String("failed"))
        return QStringLiteral("Cancelled \u2014 the agent will not use your phone here.");
    switch (stage) {
    case Stage::code:
        return QStringLiteral("Code from the SMS");
    case Stage::birthDate:
        return QStringLiteral("Date of birth needed");
    case Stage::phone:
        break;
    }
    return QStringLiteral("Phone number needed");
}

QString PhoneVerifyCard::subtitle() const
{
    // Depends on the stage alone, so the wording does not change when the state becomes final.
    switch (stage) {
    case Stage::code:
        // Three middle dots stand in for the number when no masked form was sent.
        return hostname + QStringLiteral(" texted a code to ")
            + (maskedPhone.isEmpty() ? QStringLiteral("\u00B7\u00B7\u00B7") : maskedPhone) + QLatin1Char('.');
    case Stage::birthDate:
        return hostname + QStringLiteral(" asks to confirm your age.");
    case Stage::phone:
        break;
    }
    return hostname + QStringLiteral(" asks for a phone number.");
}

QString PhoneVerifyCard::note() const
{
    return QStringLiteral("Only ") + hostname
        + (stage == Stage::birthDate ? QStringLiteral(" gets this date.") : QStringLiteral(" gets this number."));
}

std::optional<QString> PhoneVerifyCard::problem(const QString& typed) const
{
    // Nothing returned means the input may go on. Only blank input is refused; the format is not
    // checked, so "abc" passes at every stage.
    if (!typed.trimmed().isEmpty())
        return std::nullopt;
    switch (stage) {
    case Stage::code:
        return QStringLiteral("Enter the digits from the SMS.");
    case Stage::birthDate:
        return QStringLiteral("Enter the date as YYYY-MM-DD.");
    case Stage::phone:
        break;
    }
    return QStringLiteral("Enter the number with the country code.");
}

std::optional<qint64> PhoneVerifyCard::minutesLeft(const QDateTime& now) const
{
    // Nothing means there is no countdown to show: another stage, no expiry, or one that cannot be
    // parsed. A code that has run out gives 0 instead.
    if (stage != Stage::code || !codeExpiresAt || codeExpiresAt->isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> expiry = ISOTimestamp::parse(*codeExpiresAt);
    if (!expiry)
        return std::nullopt;
    const qint64 millis = now.msecsTo(*expiry);
    if (millis <= 0)
        return 0;
    // Rounds up, so 0 is kept for an expired code: 1 ms left gives 1, 60000 ms gives 1 and 60001
    // ms gives 2.
    return (millis + 59999) / 60000;
}

// Names the action for the stage passed in, not for the card's own. Its partner valueKey must be
// given the same stage, so that a code goes out as "submit_code" under "code".
QString PhoneVerifyCard::answerAction(Stage stage)
{
    switch (stage) {
    case Stage::code:
        return QStringLiteral("submit_code");
    case Stage::birthDate:
        return QStringLiteral("save_birth_date");
    case Stage::phone:
        break;
    }
    return QStringLiteral("save_phone");
}

QString PhoneVerifyCard::valueKey(Stage stage)
{
    switch (stage) {
    case Stage::code:
        return QStringLiteral("code");
    case Stage::birthDate:
        return QStringLiteral("birth_date");
    case Stage::phone:
        break;
    }
    return QStringLiteral("phone");
}

// Only an example of the expected form; the date pattern is the one that problem() asks for.
QString PhoneVerifyCard::placeholder(Stage stage)
{
    switch (stage) {
    case Stage::code:
        return QStringLiteral("Code from the SMS");
    case Stage::birthDate:
        return QStringLiteral("YYYY-MM-DD");
    case Stage::phone:
        break;
    }
    return QStringLiteral("+1 555 000 0000");
}

QString PhoneVerifyCard::answerLabel(Stage stage)
{
    switch (stage) {
    case Stage::code:
        return QStringLiteral("Pass the code on");
    case Stage::birthDate:
        return QStringLiteral("Use this date");
    case Stage::phone:
        break;
    }
    // Reached for the phone stage, which breaks out of the switch, as in the other functions
    // chosen by stage.
    return QStringLiteral("Use this number");
}
