#pragma once

#include <QString>

// One remembered fact as the memories tab shows it: one of the employee's own facts, one
// of its workspace's shared facts, or a note the user taught it. Identity: `id`.
struct MemoryEntryItem {
    // Where the fact lives, which decides how it is forgotten.
    struct Scope {
        enum class Kind { note, agent, shared };
        Kind kind = Kind::agent;
        QString noteId; // the user note's identifier; empty unless kind is note

        static Scope note(const QString& id) { return {Kind::note, id}; }
        static Scope agent() { return {Kind::agent, {}}; }
        static Scope shared() { return {Kind::shared, {}}; }

        bool operator==(const Scope&) const = default;
    };

    QString id; // "agent-<i>", "shared-<i>" or "note-<note id>"
    QString icon;
    QString badge;      // the fact's category; "Note" for a user note
    QString scopeLabel; // "This agent", "Shared" or "You"
    QString text;       // at most 400 user-perceived characters
    QString when;       // where the fact comes from
    Scope scope;
    QString raw; // the fact as its blob holds it, or the note's body

    // The scope label of a fact of the workspace's shared memory.
    static inline const QString sharedScopeLabel = QStringLiteral("Shared");
    // Whether the fact is drawn in the shared colours: exactly when its scope label is the
    // shared one.
    bool drawnShared() const { return scopeLabel == sharedScopeLabel; }

    bool operator==(const MemoryEntryItem&) const = default;
};
