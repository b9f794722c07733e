#pragma once

#include "Models/Chat/MessageMetadata.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A hand-over from an employee signing up on a site that asks for the owner's phone
// number, the code texted to it or a date of birth, read from a message's "phone_verify"
// metadata, with the card's texts. "verified" and "failed" end the hand-over.
struct PhoneVerifyCard {
    enum class Stage { phone, code, birthDate };

    QString hostname;
    Stage stage = Stage::phone;
    QString state;
    QString maskedPhone;
    std::optional<QString> codeExpiresAt;
    qint64 attemptsLeft = 0;
    bool canResend = true;

    // None unless "phone_verify" is a non-empty object of kind "phone_verify" with a
    // hostname that is not blank. An unknown stage is the phone stage; a number of
    // attempts is truncated toward zero (past the 64-bit range it is clamped to it).
    static std::optional<PhoneVerifyCard> from(const MessageMetadata& metadata);

    bool isOpen() const;
    QString title() const;
    QString subtitle() const;
    QString note() const;
    // The line for an answer that is blank; none otherwise.
    std::optional<QString> problem(const QString& typed) const;
    // Whole minutes until the code expires, rounded up and never below 0; only in the
    // code stage with an expiry that reads as a timestamp.
    std::optional<qint64> minutesLeft(const QDateTime& now) const;

    // The answer's action and the body key of its value, by stage.
    static QString answerAction(Stage stage);
    static QString valueKey(Stage stage);
    // The entry's prompt and the answer button's label, by stage.
    static QString placeholder(Stage stage);
    static QString answerLabel(Stage stage);

    bool operator==(const PhoneVerifyCard&) const = default;
};
