#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// What the service found on the owner's website during the intake analysis. It comes
// back with the questions and goes out again, unchanged, with the owner's answers.
struct ProjectIntakeSource {
    QString status;
    QString canonicalUrl; // "canonical_url"
    QString title;
    QStringList pages;
    QStringList facts;
    QString digest;
    QString warning;
    std::optional<QString> token;

    // Strict: every key but "token" is required. Throws DecodeError.
    static ProjectIntakeSource fromJson(const QJsonValue& value);

    // The object sent as "source" (and as "site_evidence" on creation): every field
    // under its key, "token" only when the record has one that is not empty.
    JSONObject payload() const;
    // Whether the service issued a token that is not empty with this reading.
    bool hasToken() const;
    // The record on its own keys, for the local intake draft: "token" whenever there is
    // one, an empty one included, so that it reads back the same.
    QJsonObject toJson() const;

    bool operator==(const ProjectIntakeSource&) const = default;

private:
    JSONObject fields(bool emptyToken) const;
};
