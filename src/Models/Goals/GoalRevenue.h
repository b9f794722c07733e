#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The texts of revenue plays and the check of the owner's cash attestation.
namespace GoalRevenue {

inline const QString bankRefProblem =
    QStringLiteral("Bank transaction reference is required \u2014 cash without a reference is a statement, not proof.");
inline const QString amountProblem = QStringLiteral("Enter the received amount in major units (for example 250).");
inline const QString currencyProblem = QStringLiteral("Currency is a 3-letter code \u2014 USD, EUR, GBP.");

// The user label of a deal stage key ("cash.received" → "Cash received"), compared
// exactly; "—" for the empty key, any other key with its underscores as blanks.
QString stageLabel(QStringView key);

// The amount as typed, read as a decimal number: commas become points, white space at
// both ends goes, and what is left must be a whole decimal in C notation (an optional
// sign, digits with an optional point and fraction, an optional exponent), finite and
// above zero. "250,50" and "1e3" read; "1,000.50", "250 USD", "inf", "0x10" do not.
std::optional<double> amount(QStringView typed);
// The currency as sent: spaces and tabs gone at both ends, upper-cased the same under
// every locale.
QString currencyCode(QStringView typed);

// The first reason the attestation may not be sent, checked in this order: a blank bank
// reference, an amount that does not read, a currency that is not three user-perceived
// characters. Nothing when it may be sent.
std::optional<QString> attestProblem(QStringView bankRef, QStringView amount, QStringView currency);

} // namespace GoalRevenue
