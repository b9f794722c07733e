#pragma once

#include "Models/Contacts/CrmContact.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

// One page of an employee's contact book. Read strictly: "contacts" is required and one
// contact in it that cannot be read fails the page; a present member of another type (a
// "total" sent as text) fails it too.
struct ContactsPage {
    QList<CrmContact> contacts;
    std::optional<qint64> total; // matching contacts over all pages
    std::optional<QString> nextCursor;
    std::optional<QString> workspaceKind;

    static ContactsPage fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ContactsPage&) const = default;
};
