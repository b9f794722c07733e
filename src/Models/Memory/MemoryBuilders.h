#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/AgentFileItem.h"
#include "Models/Memory/AgentSkillItem.h"
#include "Models/Memory/AgentTableItem.h"
#include "Models/Memory/GoalRunItem.h"
#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemGraphNode.h"
#include "Models/Memory/MemoryGroup.h"
#include "Models/Memory/ResultFileItem.h"
#include "Models/Artifacts/UserNote.h"
#include "Models/Memory/WorkspaceDoc.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// From what the service sent about an employee's memory to what the memory panel shows.
// Pure functions, safe on any thread: the same inputs always give the same output. The
// employee's record and its workspace's memory profile are read as JSON objects; a key
// that is missing or holds another kind of value than the one read counts as absent.
namespace MemoryBuilders {

// One goal with its label and its runs, in the service's order.
struct GoalRuns {
    QString label;
    QString goalId;
    QList<GoalRunItem> runs;
};

// The knowledge-base rows in six blocks, always in this order: the links
// ("knowledge_urls"), the knowledge-base text ("knowledge_base"), the notes, the tables,
// the files and the skills, each block in the order of its input. Nothing is sorted,
// merged or dropped as a duplicate: two files at one address give two rows with one id.
// The rows of each block on their own, for a caller that keeps what was made from each entry.
QList<KBRow> linkRows(const JSONObject& agentDetail);
std::optional<QString> knowledgeBaseText(const JSONObject& agentDetail);
std::optional<KBRow> knowledgeBaseRow(const std::optional<QString>& base);
KBRow noteRow(const UserNote& note);
KBRow tableRow(const AgentTableItem& table);
KBRow fileRow(const AgentFileItem& file);
KBRow skillRow(const AgentSkillItem& skill);

QList<KBRow> kbRows(const JSONObject& agentDetail, const QList<UserNote>& notes, const QList<AgentTableItem>& tables,
                    const QList<AgentFileItem>& files, const QList<AgentSkillItem>& skills);

// Up to three groups, each left out when empty: the employee's own facts
// ("user_metadata_md"), its workspace's shared facts ("worker_user_facts", a team's
// memory when "workspace_kind" is exactly "team"), and the notes the user taught it.
// The workspace's shared facts and whether the workspace is a team.
struct SharedFacts {
    std::optional<QString> blob;
    bool team = false;
    bool operator==(const SharedFacts&) const = default;
};

// The parts of the groups on their own, for a caller that keeps what was made from each.
std::optional<QString> agentFactsBlob(const JSONObject& agentDetail);
SharedFacts sharedFacts(const JSONObject& workspaceMemory);
QList<MemoryEntryItem> agentFactEntries(const std::optional<QString>& blob);
QList<MemoryEntryItem> sharedFactEntries(const SharedFacts& facts);
// A note the user taught, when its title (else its body) is not blank.
std::optional<MemoryEntryItem> taughtEntry(const UserNote& note);
QList<MemoryGroup> groups(QList<MemoryEntryItem> agent, QList<MemoryEntryItem> shared, bool team,
                          QList<MemoryEntryItem> taught);

QList<MemoryGroup> memoryGroups(const JSONObject& agentDetail, const JSONObject& workspaceMemory,
                                const QList<UserNote>& notes);

// The workspace's read-only documents: shared notes, decisions, routines, tools, goals
// and glossary, in that order, each when its text is not blank.
// The profile keys of the documents, in order, and one document on its own.
const QStringList& workspaceDocKeys();
std::optional<QString> workspaceDocText(const JSONObject& workspaceMemory, const QString& key);
std::optional<WorkspaceDoc> workspaceDoc(const QString& key, const std::optional<QString>& text);

QList<WorkspaceDoc> workspaceDocs(const JSONObject& workspaceMemory);

// One node per fact category, then one per kind of source, each in the order first met,
// with how many facts or sources it stands for.
QList<MemGraphNode> graphNodes(const QList<MemoryGroup>& groups, const QList<KBRow>& kbRows);

// The delivered runs as result files, newest first; files of equal time (all undated
// ones among them) keep goal order and then run order.
QList<ResultFileItem> resultFiles(const QList<GoalRuns>& perGoal);

} // namespace MemoryBuilders
