// A project's memory and a knowledge table's rows as the service might send them, read the
// way the memory sheets read them: nothing crashes or hangs; every grid cell shows some
// text; a number shown in a cell reads back, in a number column, as the same number; a list
// or object shown as JSON reads back as the same value; a string reads back trimmed (or as
// null when blank); every knowledge-base row has its id, a note's row name is at most 90
// user-perceived characters and a prefix of its text; the rows a search keeps are among
// the rows; a fact group is never empty; the overview document is always there.
#include "FuzzInput.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Memory/ProjectMemoryBuilder.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Memory/ProjectTableCell.h"
#include "Models/Memory/ProjectTablePreviewResponse.h"
#include "Models/Text/Graphemes.h"
#include "ViewModels/Memory/ProjectTableGridModel.h"

using FuzzInput::require;

namespace {

void checkCell(const JSONValue& value)
{
    const QString text = ProjectTableCell::text(value);
    switch (value.kind()) {
    case JSONValue::Kind::Number:
        require(ProjectTableCell::payload(text, QStringLiteral("number")) == value);
        break;
    case JSONValue::Kind::String: {
        const JSONValue back = ProjectTableCell::payload(text, QStringLiteral("text"));
        require(text.trimmed().isEmpty() ? back.isNull() : back == JSONValue(text.trimmed()));
        break;
    }
    case JSONValue::Kind::Object:
    case JSONValue::Kind::Array:
        require(JSONValue::parse(text.toUtf8()) == value);
        break;
    case JSONValue::Kind::Bool:
    case JSONValue::Kind::Null:
        break;
    }
}

void checkTable(const QJsonValue& document)
{
    ProjectTablePreviewResponse reply;
    try {
        reply = ProjectTablePreviewResponse::fromJson(document);
    } catch (const DecodeError&) {
        return;
    }
    for (const ProjectTablePreviewRow& row : std::as_const(reply.rows)) {
        for (const JSONValue& value : row.data)
            checkCell(value);
        for (const auto& column : std::as_const(reply.table.columns))
            require(!ProjectTableGridModel::cellText(row, column).isEmpty());
    }
}

void checkMemory(const QJsonValue& document)
{
    ProjectMemoryResponse memory;
    try {
        memory = ProjectMemoryResponse::fromJson(document);
    } catch (const DecodeError&) {
        return;
    }
    const QList<ProjectNote> notes = memory.notes.value_or(QList<ProjectNote>());
    const QList<ProjectKBRow> rows = ProjectMemoryBuilder::knowledgeRows(
        {}, notes, memory.knowledgeNotes.value_or(QList<ProjectKnowledgeNote>()),
        memory.tables.value_or(QList<ProjectKnowledgeTable>()));
    for (const ProjectKBRow& row : rows) {
        require(!row.id.isEmpty());
        if (row.noteId) {
            require(Graphemes::count(row.name) <= ProjectMemoryBuilder::nameLength);
            require(row.content.startsWith(row.name));
        }
    }
    for (const QString& search : {QString(), QStringLiteral("a"), rows.isEmpty() ? QString() : rows.first().name}) {
        const QList<ProjectKBRow> kept = ProjectMemoryBuilder::filteredRows(rows, std::nullopt, search);
        require(kept.size() <= rows.size());
        for (const ProjectKBRow& row : kept)
            require(rows.contains(row));
    }
    for (const ProjectMemoryFactGroup& group : ProjectMemoryBuilder::factGroups(notes))
        require(!group.items.isEmpty());
    const QList<WorkspaceDoc> docs = ProjectMemoryBuilder::docs({}, {}, memory.blocks.value_or(QMap<QString, QString>()));
    require(!docs.isEmpty() && docs.first().key == QLatin1String("overview"));
    for (const MemGraphNode& node : ProjectMemoryBuilder::graphNodes(rows, notes))
        require(node.count > 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QJsonValue document;
    try {
        document = Json::parseDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const DecodeError&) {
        return 0;
    }
    checkTable(document);
    checkMemory(document);
    return 0;
}
