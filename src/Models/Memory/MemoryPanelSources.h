#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/AgentFileItem.h"
#include "Models/Memory/AgentSkillItem.h"
#include "Models/Memory/AgentTableItem.h"
#include "Models/Artifacts/UserNote.h"

#include <QFlags>
#include <QList>

// What an employee's memory panel was sent by the six reads of its load, as the service sent
// it, and what of the panel each of them feeds. A plain value: copies share their data and
// may be read on any thread.
struct MemoryPanelSources {
    // What the panel shows, in parts that are derived apart.
    enum class Part {
        knowledge = 1, // the knowledge-base rows and their counts
        memories = 2, // the remembered facts in their groups
        documents = 4, // the workspace's read-only documents
    };
    Q_DECLARE_FLAGS(Parts, Part)

    JSONObject agentDetail; // the employee's record: its links, knowledge-base text and own facts
    QList<UserNote> notes; // both a knowledge-base row and a fact the owner taught
    QList<AgentTableItem> tables;
    QList<AgentFileItem> files;
    QList<AgentSkillItem> skills;
    JSONObject workspaceMemory; // the workspace's shared facts and documents

    // The parts that follow from each source.
    static constexpr Parts ofAgentDetail() { return Parts(Part::knowledge) | Part::memories; }
    static constexpr Parts ofNotes() { return Parts(Part::knowledge) | Part::memories; }
    static constexpr Parts ofTables() { return Part::knowledge; }
    static constexpr Parts ofFiles() { return Part::knowledge; }
    static constexpr Parts ofSkills() { return Part::knowledge; }
    static constexpr Parts ofWorkspaceMemory() { return Parts(Part::memories) | Part::documents; }
    static constexpr Parts all() { return Parts(Part::knowledge) | Part::memories | Part::documents; }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MemoryPanelSources::Parts)
