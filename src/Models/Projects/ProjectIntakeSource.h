#pragma once

#include "Net/Http/JSONValue.h"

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

    // The object sent as "source": every field under its key, "token" only when the
    // record has one that is not empty.
    JSONObject payload() const;

    bool operator==(const ProjectIntakeSource&) const = default;
};
