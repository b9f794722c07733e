#pragma once

#include "Models/Agents/AgentFileItem.h"
#include "Models/Memory/AgentSkillItem.h"
#include "Models/Memory/AgentTableItem.h"
#include "Models/Memory/GoalRunItem.h"
#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemGraphNode.h"
#include "Models/Memory/MemoryGroup.h"
#include "Models/Memory/ResultFileItem.h"
#include "Models/Memory/UserNote.h"
#include "Models/Memory/WorkspaceDoc.h"
#include "Net/Http/JSONValue.h"

#include <QList>
#include <QString>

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
QList<KBRow> kbRows(const JSONObject& agentDetail, const QList<UserNote>& notes, const QList<AgentTableItem>& tables,
                    const QList<AgentFileItem>& files, const QList<AgentSkillItem>& skills);

// Up to three groups, each left out when empty: the employee's own facts
// ("user_metadata_md"), its workspace's shared facts ("worker_user_facts", a team's
// memory when "workspace_kind" is exactly "team"), and the notes the user taught it.
QList<MemoryGroup> memoryGroups(const JSONObject& agentDetail, const JSONObject& workspaceMemory,
                                const QList<UserNote>& notes);

// The workspace's read-only documents: shared notes, decisions, routines, tools, goals
// and glossary, in that order, each when its text is not blank.
QList<WorkspaceDoc> workspaceDocs(const JSONObject& workspaceMemory);

// One node per fact category, then one per kind of source, each in the order first met,
// with how many facts or sources it stands for.
QList<MemGraphNode> graphNodes(const QList<MemoryGroup>& groups, const QList<KBRow>& kbRows);

// The delivered runs as result files, newest first; files of equal time (all undated
// ones among them) keep goal order and then run order.
QList<ResultFileItem> resultFiles(const QList<GoalRuns>& perGoal);

} // namespace MemoryBuilders
