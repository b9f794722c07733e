#pragma once

#include "Models/Contacts/CrmContact.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One page of a project's contact book, with its two counts and the participants a contact
// can be assigned to. Read strictly: one contact or assignee that cannot be read, or a present
// member of another type, fails the page.
struct ProjectContactsPage {
    struct Assignee {
        QString id; // sent as "agent_id"
        QString label;

        static Assignee fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Assignee&) const = default;
    };

    QList<CrmContact> contacts;
    std::optional<qint64> total;
    std::optional<QString> nextCursor;
    std::optional<qint64> unassignedTotal;
    std::optional<qint64> unrepliedTotal;
    std::optional<QList<Assignee>> assignees;

    static ProjectContactsPage fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ProjectContactsPage&) const = default;
};
