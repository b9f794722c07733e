#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One offered answer to a clarifying question. Options are equal, and hash alike, when
// all three fields are equal (absent equals only absent), so they can serve as
// identities and live in sets.
struct ClarifyOption {
    std::optional<QString> label; // the text on the choice
    std::optional<QString> value; // the answer value ("in_app_chat", …)
    std::optional<QString> hint;  // more about the option

    // Strict: a member of another JSON type fails the option. Throws DecodeError.
    static ClarifyOption fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // What a pick of this option stands for: its label, else its value, else the empty
    // text. It is the tile's title, what is stored and compared when picked, and what is
    // sent as the answer; the value never shows when there is a label.
    QString choiceText() const { return label.value_or(value.value_or(QString())); }

    bool operator==(const ClarifyOption&) const = default;
};

size_t qHash(const ClarifyOption& option, size_t seed = 0);
