#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One file on an employee's or team's shelf. Only the address is required; every other
// member is absent when missing or of another type.
struct AgentFileItem {
    QString url;
    std::optional<QString> name;
    std::optional<QString> kind;
    std::optional<QString> createdAt;
    std::optional<QString> goalId;
    std::optional<bool> byAgent;

    // Throws DecodeError when "url" is not text.
    static AgentFileItem fromJson(const QJsonValue& value);
    // The members under the keys they are read from; an absent member is left out.
    QJsonObject toJson() const;

    // The name trimmed when that is not empty; else the last path segment of the address
    // when it reads as one and has one; else the address text itself.
    QString displayName() const;
    // A system symbol by the exact kind: "globe" for a site, "photo" for an image, "film"
    // for a video, "doc.text" for anything else.
    QString symbol() const;
    // Whether the address text reads as an address at all (of any scheme, or relative).
    bool hasAddress() const;

    bool operator==(const AgentFileItem&) const = default;
};
