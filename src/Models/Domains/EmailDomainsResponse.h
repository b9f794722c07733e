#pragma once

#include "Models/Domains/EmailDomain.h"

#include <QJsonValue>
#include <QList>

// The list reply of the sending domains. An entry that cannot be read (one without a text
// "id") is left out and the others stay; a missing or non-list "domains" reads as none. Only
// a reply that is not an object fails.
struct EmailDomainsResponse {
    QList<EmailDomain> domains;

    // Throws DecodeError when the reply is not an object.
    static EmailDomainsResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const EmailDomainsResponse&) const = default;
};
