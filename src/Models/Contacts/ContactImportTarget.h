#pragma once

#include <QString>

// The contact book a file of contacts is imported into: an employee's (by its identifier) or
// a project's (by its slug).
struct ContactImportTarget {
    enum class Kind { agent, project };
    Kind kind = Kind::agent;
    QString id; // the employee's identifier or the project's slug

    static ContactImportTarget agent(QString agentID) { return {Kind::agent, std::move(agentID)}; }
    static ContactImportTarget project(QString slug) { return {Kind::project, std::move(slug)}; }

    bool operator==(const ContactImportTarget&) const = default;
};
