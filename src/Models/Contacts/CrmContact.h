#pragma once

#include "Models/Contacts/CrmContactHandle.h"
#include "Models/Contacts/ProjectContactOrigin.h"
#include "Models/Contacts/ProjectContactOutreach.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One person in a contact book, an employee's or a project's (a project's book fills the
// origin, the assignment and the outreach). Read forgivingly: only a missing or non-text "id"
// makes a contact unreadable; any other member that is missing, null or of another type reads
// as absent, "stage" as "lead" and "source" as "agent". A "handles" list with one element that
// is not an object reads as empty; an "origin" or "outreach" that is not an object as absent.
struct CrmContact {
    QString id;
    std::optional<QString> name;
    std::optional<QString> company;
    std::optional<QString> title;
    std::optional<QString> email;
    std::optional<QString> phone;
    QString stage = QStringLiteral("lead");    // "lead", "in_progress", "customer", "on_hold"
    QString source = QStringLiteral("agent");  // "agent", "manual", "import"
    std::optional<QString> nextAction;
    std::optional<QString> nextActionAt;
    std::optional<QString> lastTouchAt;
    std::optional<QString> archivedAt;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> assignedAgentID;
    QList<CrmContactHandle> handles;
    std::optional<QString> lastSubject;
    std::optional<QString> lastExcerpt;
    std::optional<ProjectContactOrigin> origin;
    std::optional<QString> assignedLabel;
    std::optional<bool> canAssign;
    std::optional<ProjectContactOutreach> outreach;

    static inline const QString unnamedText = QStringLiteral("Unnamed contact");

    // The trimmed name; else the e-mail, then the phone, as stored; else "Unnamed contact"
    // without handles, or "@" and the first handle as stored.
    QString displayName() const;
    // Title and company, each trimmed, the empty ones left out, joined by " · ".
    QString roleLine() const;

    // Throws DecodeError when the value is not an object or has no text "id".
    static CrmContact fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    // The contact as compact JSON text with its keys in the book's own order: "id", "name",
    // "company", "title", "email", "phone", "stage", "source", "handles", "origin",
    // "outreach", "assigned_label", "can_assign", "next_action", "next_action_at",
    // "last_touch_at", "archived_at", "created_at", "updated_at", "assigned_agent_id",
    // "last_subject", "last_excerpt"; absent members are not written.
    QByteArray encoded() const;

    bool operator==(const CrmContact&) const = default;
};
