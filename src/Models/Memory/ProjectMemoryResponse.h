#pragma once

#include "Models/Memory/ProjectKnowledgeNote.h"
#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectNote.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The reply of a project's memory and of every change to it: the Markdown blocks by
// name ("shared_md", "decisions_md", "glossary_md", …), the notes, the knowledge tables
// and the knowledge notes. Every member may be missing or null; one that is present is
// read whole and strictly (a block that is not text, or one note that fails, fails the
// reply).
struct ProjectMemoryResponse {
    std::optional<QMap<QString, QString>> blocks;
    std::optional<QList<ProjectNote>> notes;
    std::optional<QList<ProjectKnowledgeTable>> tables;
    std::optional<QList<ProjectKnowledgeNote>> knowledgeNotes; // "knowledge_notes"

    // Throws DecodeError.
    static ProjectMemoryResponse fromJson(const QJsonValue& value);
    // The same from a reply's bytes, the lists parsed one element at a time (Json::readObject).
    static ProjectMemoryResponse fromBody(const QByteArray& body);
};
