/*
 * Names the stages of a deal and checks what the owner types to attest received cash. An amount
 * passes three gates in turn: the comma test, the check of its notation and the conversion with
 * its range test. attestProblem builds on amount() and reports only the first problem it finds.
 */
#include "Models/Goals/GoalRevenue.h"

#include "Models/Text/Graphemes.h"
#include "Models/Text/TextTrim.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace GoalRevenue {

namespace {

// Labels are read as Latin-1, so they have to stay plain ASCII; other characters would show up
// garbled.
const std::pair<const char*, const char*> stageLabels[] = {
    {"prospect.identified", "Prospect found"},
    {"prospect.reachable", "Reachable"},
    {"prospect.contacted", "Contacted"},
    {"lead.qualified", "Qualified"},
    {"opportunity.created", "Opportunity"},
    {"offer.presented", "Offer presented"},
    {"commitment.received", "Committed"},
    {"billable_item.created", "Billed"},
    {"payment.captured", "Payment captured"},
    {"funds.settled", "Settled"},
    {"cash.received", "Cash received"},
    {"cash.reconciled", "Reconciled"},
    {"customer.activated", "Activated"},
    {"contribution.calculated", "Contribution known"},
    {"contribution.positive", "Profitable"},
    {"cash.reversed", "Refunded"},
    {"chargeback.opened", "Chargeback"},
};

// QChar::isDigit would also accept the digits of other scripts, which are no part of C notation.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether the text is, as a whole, a decimal number in C notation: [+-] digits [. digits]
// or [+-] . digits, then optionally e or E, [+-] and digits. No "inf", "nan" or hex.
bool isDecimal(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass with one digit
    // each, while "." and "+" fail.
    qsizetype digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        qsizetype exponent = 0;
        while (i < n && isDigit(text[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    // Anything left over fails the text: "250 USD" stops at the blank with i = 3 and n = 7.
    return i == n;
}

} // namespace

QString stageLabel(QStringView key)
{
    if (key.isEmpty())
        return QStringLiteral("\u2014");
    for (const auto& [stage, label] : stageLabels) {
        if (key == QLatin1String(stage))
            return QLatin1String(label);
    }
    QString shown = key.toString();
    return shown.replace(QLatin1Char('_'), QLatin1Char(' '));
}

namespace {

// "1,000" or "12,500": a comma that may as well group thousands as mark the decimals (one to
// three leading digits, not a lone 0, then exactly three) is refused rather than guessed.
bool ambiguousComma(QStringView text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // "1,000" has its comma at 1 and 5 - 1 - 1 = 3 characters after it, so it may be ambiguous.
    // "250,50" has two after it, "0,125" starts with 0 and "1234,500" has its comma at 4, so these
    // go on as decimals.
    if (comma < 1 || comma > 3 || text.size() - comma - 1 != 3 || text.startsWith(QLatin1Char('0')))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != comma && !text[i].isDigit())
            return false;
    }
    return true;
}

} // namespace

std::optional<double> amount(QStringView typed)
{
    QString text = typed.toString().trimmed();
    // Has to come before the commas are replaced: as "1.000" the text would read as 1.
    if (ambiguousComma(text))
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!isDecimal(text))
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // isDecimal lets "0", "-5" and "1e999" through because their notation is right; zero, negative
    // and overflowing values are turned down here.
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

QString currencyCode(QStringView typed)
{
    return TextTrim::spacesAndTabs(typed).toUpper();
}

// The second parameter is not called amount as in the header, since that name would hide the
// function called below.
std::optional<QString> attestProblem(QStringView bankRef, QStringView amountText, QStringView currency)
{
    if (bankRef.trimmed().isEmpty())
        return bankRefProblem;
    if (!amount(amountText))
        return amountProblem;
    // Trims the same way as currencyCode, so the text counted is the one that gets upper-cased for
    // sending.
    if (Graphemes::count(TextTrim::spacesAndTabs(currency)) != 3)
        return currencyProblem;
    return std::nullopt;
}

} // namespace GoalRevenue
