#pragma once

#include "Models/Foundation/EntryMemo.h"
#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemGraphNode.h"
#include "Models/Memory/MemoryBuilders.h"
#include "Models/Memory/MemoryEntryItem.h"
#include "Models/Memory/MemoryGroup.h"
#include "Models/Memory/MemoryPanelSources.h"
#include "Models/Memory/WorkspaceDoc.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the memory panel's tabs show, derived from what the panel was sent, part by part and
// entry by entry: a part is derived again only when a source it follows changed, and within
// it only the entries whose inputs changed are made again (EntryMemo); the others keep the
// values made before, their texts shared with what is shown, so that what is shown compares
// equal at the cost of a pointer comparison.
//
// A value: a copy carries what was made so far and may derive on another thread while the
// original is left alone (the panel derives a long memory off the main thread and takes the
// copy back). One thread at a time per copy.
class MemoryPanelDerivation {
public:
    using Parts = MemoryPanelSources::Parts;

    struct Shown {
        QList<KBRow> kbRows;
        // Each knowledge-base row's name in lower case, in the rows' order, for the search.
        QStringList kbFoldedNames;
        // The count of each kind over the rows, as ("3", "documents") … in the filter's order.
        QList<std::pair<QString, QString>> kbStats;
        QList<MemoryGroup> groups;
        qsizetype memoryCount = 0;
        QList<WorkspaceDoc> docs;
        QList<MemGraphNode> graph; // from the groups and the rows

        bool operator==(const Shown&) const = default;
    };

    // Past this many entries, or characters of the texts that are read whole (the facts'
    // texts, the documents, the knowledge-base text), a derivation is long enough to keep off
    // the main thread.
    static constexpr qsizetype lightEntries = 2000;
    static constexpr qsizetype lightCharacters = 65536;

    // Derives `parts` of `shown` anew from `sources`, the others left as they are; the parts
    // whose value changed.
    Parts derive(const MemoryPanelSources& sources, Parts parts, Shown& shown);
    // Whether deriving `parts` from `sources` reads more than a frame's worth.
    static bool isLight(const MemoryPanelSources& sources, Parts parts);

    // How many entries' values were made, and how many parts derived, since the derivation was
    // made (tests).
    qint64 entriesMade() const;
    qint64 partsDerived() const { return m_partsDerived; }

private:
    QList<KBRow> kbRows(const MemoryPanelSources& sources);
    QList<MemoryGroup> memoryGroups(const MemoryPanelSources& sources);
    QList<WorkspaceDoc> workspaceDocs(const MemoryPanelSources& sources);

    EntryMemo<std::optional<QString>, std::optional<KBRow>> m_knowledgeBase;
    EntryMemo<UserNote, KBRow> m_noteRows;
    EntryMemo<AgentTableItem, KBRow> m_tableRows;
    EntryMemo<AgentFileItem, KBRow> m_fileRows;
    EntryMemo<AgentSkillItem, KBRow> m_skillRows;
    EntryMemo<std::optional<QString>, QList<MemoryEntryItem>> m_agentFacts;
    EntryMemo<MemoryBuilders::SharedFacts, QList<MemoryEntryItem>> m_sharedFacts;
    EntryMemo<UserNote, std::optional<MemoryEntryItem>> m_taught;
    EntryMemo<std::optional<QString>, std::optional<WorkspaceDoc>> m_documents;
    qint64 m_partsDerived = 0;
};
