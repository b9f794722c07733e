#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemGraphNode.h"
#include "Models/Memory/ProjectFile.h"
#include "Models/Memory/ProjectKBRow.h"
#include "Models/Memory/ProjectKnowledgeNote.h"
#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectMemoryFact.h"
#include "Models/Memory/ProjectMemoryProfile.h"
#include "Models/Memory/ProjectNote.h"
#include "Models/Memory/WorkspaceDoc.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// From a project's shared-memory records to what its memory panel shows: the knowledge-base
// rows, the rows a search and a type filter keep, the two groups of shared facts, the
// context documents and the knowledge graph. Pure functions, safe on any thread; the panel
// calls them on every change of a record, so they read no state and fail on nothing.
namespace ProjectMemoryBuilder {

// How many user-perceived characters of a note's text name its row.
inline constexpr qsizetype nameLength = 90;

// The group titles of the shared facts.
inline const QString taughtTitle = QStringLiteral("You taught");
inline const QString learnedTitle = QStringLiteral("Participants learned");

// One row per material, then per shared note, per knowledge note and per table, each block
// in its input's order; nothing is sorted, merged or dropped.
QList<ProjectKBRow> knowledgeRows(const QList<ProjectFile>& files, const QList<ProjectNote>& notes,
                                  const QList<ProjectKnowledgeNote>& knowledgeNotes,
                                  const QList<ProjectKnowledgeTable>& tables);

// The rows of the given type (all types without one) whose name, meta or content holds the
// search text, trimmed and lower-cased, as a plain substring; a blank search keeps every
// row of the type. The order is kept. Nothing once `cancel` is cancelled (a search off the
// main thread that a newer one overtook).
QList<ProjectKBRow> filteredRows(const QList<ProjectKBRow>& rows, std::optional<KBRow::RowType> filter,
                                 const QString& search, const CancellationToken& cancel = {});

// "You taught" (notes without an author employee) then "Participants learned", each left out
// when it has no fact; facts keep the notes' order.
QList<ProjectMemoryFactGroup> factGroups(const QList<ProjectNote>& notes);

// The project overview (always there: the brief, then the profile's sections that are not
// empty), then the decisions, glossary, routines, tools and goals blocks that are not blank,
// with the texts as stored.
QList<WorkspaceDoc> docs(const QString& projectBrief, const ProjectMemoryProfile& profile,
                         const QMap<QString, QString>& blocks);

// One memory node per fact category in the order first met, then one knowledge node per
// row type (docs, tables, notes, links) that has rows, each with its count.
QList<MemGraphNode> graphNodes(const QList<ProjectKBRow>& rows, const QList<ProjectNote>& notes);

} // namespace ProjectMemoryBuilder
