#pragma once

#include "Models/Contacts/CrmContact.h"
#include "Models/Contacts/CrmContactActivity.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

// One contact with its history, as the detail view shows it. Read strictly: "contact" is
// required, and one history entry that cannot be read fails the whole answer.
struct ContactDetail {
    CrmContact contact;
    std::optional<QList<CrmContactActivity>> activities;

    static ContactDetail fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ContactDetail&) const = default;
};
