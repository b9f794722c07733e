/*
 * Turns decoded memory records into display rows, fact groups, documents and graph nodes. One
 * helper per record kind fills a row, and knowledgeRows joins their output into a single list;
 * filteredRows and graphNodes take a row list of that shape, the first to narrow it, the second to
 * count it by type. factGroups and graphNodes also work from the notes themselves, while docs
 * needs only the brief, the profile and the blocks. Nothing is kept between calls, and each call
 * that formats dates asks for the system time zone anew.
 */
#include "Models/Memory/ProjectMemoryBuilder.h"

#include "Models/Memory/MemoryParse.h"
#include "Models/Text/Graphemes.h"

#include <QHash>

namespace ProjectMemoryBuilder {

namespace {

// A source without a readable date shows no date.
QString synced(const std::optional<QString>& timestamp, const QTimeZone& zone)
{
    const QString date = MemoryParse::shortDate(timestamp, zone);
    // The em dash that shortDate can return becomes an empty string here. The comparison is exact,
    // so a different placeholder in shortDate would show up as a date in every list built below.
    return date == QStringLiteral("\u2014") ? QString() : date;
}

QString firstCharacters(const QString& text)
{
    // Cuts by grapheme, not by QChar, so an emoji or accented letter made of several code units is
    // not split at the limit.
    return Graphemes::left(text, nameLength);
}

ProjectKBRow materialRow(const ProjectFile& file, const QTimeZone& zone)
{
    ProjectKBRow row;
    // The prefix keeps ids of different sources apart in the joined list: a file "7" becomes
    // "file:7" and shared note 7 becomes "fact:7".
    row.id = QStringLiteral("file:") + file.id;
    row.name = file.name;
    if (file.isLink()) {
        row.icon = QStringLiteral("\U0001F517");
        row.type = KBRow::RowType::link;
        row.meta = file.url;
    } else {
        row.icon = QStringLiteral("\U0001F4C4");
        row.type = KBRow::RowType::doc;
        // Only an absent mime falls back to the wording; one that is present but empty leaves the
        // line empty.
        row.meta = file.mime.value_or(QStringLiteral("project file"));
    }
    row.status = QStringLiteral("live");
    row.synced = synced(file.createdAt, zone);
    row.url = file.url;
    row.fileId = file.id;
    // Set here and in sharedNoteRow only; knowledge notes and tables keep the row's default.
    row.removable = true;
    return row;
}

ProjectKBRow sharedNoteRow(const ProjectNote& note, const QTimeZone& zone)
{
    ProjectKBRow row;
    row.id = QStringLiteral("fact:") + QString::number(note.id);
    row.icon = QStringLiteral("\U0001F9E0");
    row.type = KBRow::RowType::note;
    row.name = firstCharacters(note.content);
    row.meta = QStringLiteral("Shared fact \u00B7 @") + note.author;
    row.status = QStringLiteral("shared");
    row.synced = synced(note.createdAt, zone);
    // The whole text goes along, so a search also finds words beyond the characters that made the
    // name.
    row.content = note.content;
    row.noteId = note.id;
    row.removable = true;
    return row;
}

ProjectKBRow knowledgeNoteRow(const ProjectKnowledgeNote& note, const QTimeZone& zone)
{
    ProjectKBRow row;
    row.id = QStringLiteral("knowledge-note:") + note.id;
    row.icon = QStringLiteral("\U0001F4DD");
    row.type = KBRow::RowType::note;
    // A title of nothing but spaces counts as missing, and the body then names the row. A title
    // that passes is shown untrimmed.
    row.name = note.title && !note.title->trimmed().isEmpty() ? *note.title : firstCharacters(note.body);
    // A present authorName wins, even an empty one. Without it, the kind "agent" reads "Created by
    // participant" and any other kind "Created by owner".
    const QString author = note.authorName.value_or(
        note.authorKind == QLatin1String("agent") ? QStringLiteral("participant") : QStringLiteral("owner"));
    row.meta = QStringLiteral("Created by ") + author;
    if (!note.tags.isEmpty())
        row.meta += QStringLiteral(" \u00B7 ") + note.tags.join(QStringLiteral(", "));
    row.status = note.pinned ? QStringLiteral("pinned") : QStringLiteral("live");
    row.synced = synced(note.updatedAt, zone);
    row.content = note.body;
    return row;
}

ProjectKBRow tableRow(const ProjectKnowledgeTable& table, const QTimeZone& zone)
{
    ProjectKBRow row;
    row.id = QStringLiteral("table:") + table.id;
    row.icon = QStringLiteral("\U0001F4CA");
    row.type = KBRow::RowType::table;
    row.name = table.name;
    // No singular: "1 columns", as the service's other lists read.
    row.meta = QString::number(table.columns.size()) + QStringLiteral(" columns");
    if (table.authorName)
        row.meta += QStringLiteral(" \u00B7 created by ") + *table.authorName;
    row.status = QStringLiteral("live");
    row.synced = synced(table.updatedAt, zone);
    // Without a description the content is empty, and a search can then match the table by name or
    // meta line only. Column names are not searched.
    row.content = table.description.value_or(QString());
    row.tableId = table.id;
    row.columns = table.columns;
    return row;
}

} // namespace

QList<ProjectKBRow> knowledgeRows(const QList<ProjectFile>& files, const QList<ProjectNote>& notes,
                                  const QList<ProjectKnowledgeNote>& knowledgeNotes,
                                  const QList<ProjectKnowledgeTable>& tables)
{
    QList<ProjectKBRow> rows;
    rows.reserve(files.size() + notes.size() + knowledgeNotes.size() + tables.size());
    // Looked up once, so all rows of one call are dated in the same zone.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const ProjectFile& file : files)
        rows.append(materialRow(file, zone));
    for (const ProjectNote& note : notes)
        rows.append(sharedNoteRow(note, zone));
    for (const ProjectKnowledgeNote& note : knowledgeNotes)
        rows.append(knowledgeNoteRow(note, zone));
    for (const ProjectKnowledgeTable& table : tables)
        rows.append(tableRow(table, zone));
    return rows;
}

QList<ProjectKBRow> filteredRows(const QList<ProjectKBRow>& rows, std::optional<KBRow::RowType> filter,
                                 const QString& search, const CancellationToken& cancel)
{
    // "  Plan " becomes "plan", and a search of spaces only becomes empty, which counts as no
    // search.
    const QString query = search.trimmed().toLower();
    // Nothing to filter by: the same rows, shared rather than copied one by one.
    if (!filter && query.isEmpty())
        return rows;
    QList<ProjectKBRow> kept;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The token is read at row 0 and then at every 4096th row: for 10,000 rows at 0, 4096 and
        // 8192. A cancellation after the last of these still yields the full result, and the early
        // return above does not look at the token, so a caller can't tell from the list alone
        // whether the search was cancelled.
        if (i % 4096 == 0 && cancel.isCancelled())
            return {};
        const ProjectKBRow& row = rows.at(i);
        if (filter && row.type != *filter)
            continue;
        // The row is dropped only if none of the three texts holds the query. Evaluation stops at
        // the first match, so the content is lower-cased only when name and meta both fail.
        if (!query.isEmpty() && !row.name.toLower().contains(query) && !row.meta.toLower().contains(query)
            && !row.content.toLower().contains(query))
            continue;
        kept.append(row);
    }
    return kept;
}

QList<ProjectMemoryFactGroup> factGroups(const QList<ProjectNote>& notes)
{
    // Two notes may share an id; the first one with it decides who wrote the fact.
    QHash<qint64, bool> learnedById;
    learnedById.reserve(notes.size());
    for (const ProjectNote& note : notes) {
        // insert replaces an existing value, so without this check the last note would decide. If
        // id 5 comes first without an agent id and then with one, both facts land in the taught
        // group.
        if (!learnedById.contains(note.id))
            learnedById.insert(note.id, note.authorAgentId.has_value());
    }

    ProjectMemoryFactGroup taught{taughtTitle, {}};
    ProjectMemoryFactGroup learned{learnedTitle, {}};
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const ProjectNote& note : notes) {
        // Filled by position in the field order of ProjectMemoryFact. The five values after the id
        // are all strings, so two swapped ones would still compile.
        const ProjectMemoryFact fact{note.id,
                                     MemoryParse::iconFor(note.content),
                                     MemoryParse::categoryOf(note.content),
                                     note.content,
                                     note.author,
                                     synced(note.createdAt, zone)};
        (learnedById.value(note.id) ? learned : taught).items.append(fact);
    }
    QList<ProjectMemoryFactGroup> groups;
    if (!taught.items.isEmpty())
        groups.append(std::move(taught));
    if (!learned.items.isEmpty())
        groups.append(std::move(learned));
    return groups;
}

QList<WorkspaceDoc> docs(const QString& projectBrief, const ProjectMemoryProfile& profile,
                         const QMap<QString, QString>& blocks)
{
    QStringList parts;
    if (!projectBrief.isEmpty())
        parts.append(projectBrief);
    // Writes into parts through a reference, so the calls below set the order of the sections, and
    // all must come before the join.
    const auto section = [&parts](const char* heading, const QString& text) {
        if (!text.isEmpty())
            parts.append(QLatin1String(heading) + QLatin1Char('\n') + text);
    };
    section("Product & audience", profile.productAudience);
    section("Desired result", profile.desiredResult);
    section("Competitors & alternatives", profile.competitors);
    section("Constraints", profile.constraints);
    // A brief "Tea shop" with only the constraints "No ads" gives "Tea shop", a blank line,
    // "Constraints" and "No ads" on the line after it.
    const QString body = parts.isEmpty() ? QStringLiteral("No project overview yet.") : parts.join(QStringLiteral("\n\n"));

    QList<WorkspaceDoc> result{{QStringLiteral("overview"), QStringLiteral("Project overview"), QStringLiteral("\U0001F9ED"), body}};
    static const struct {
        const char* key;
        const char* title;
        // UTF-16 text ending in a zero, which lets fromUtf16 find the end without a length; most
        // of these emoji take two code units.
        const char16_t* icon;
    } blockDocs[] = {
        {"decisions_md", "Decisions", u"\u2705"},
        {"glossary_md", "Glossary", u"\U0001F524"},
        {"routine_md", "Routines", u"\U0001F501"},
        {"tools_md", "Tools & access", u"\U0001F9F0"},
        {"goals_md", "Goals context", u"\U0001F3AF"},
    };
    // The array sets the order of the documents, not the map, which sorts by key. A block under a
    // key not listed here, such as "shared_md", gets no document.
    for (const auto& doc : blockDocs) {
        const auto block = blocks.constFind(QLatin1String(doc.key));
        // Trimming serves the test only; the document receives the block untrimmed.
        if (block == blocks.cend() || block->trimmed().isEmpty())
            continue;
        result.append({QLatin1String(doc.key), QLatin1String(doc.title), QString::fromUtf16(doc.icon), *block});
    }
    return result;
}

QList<MemGraphNode> graphNodes(const QList<ProjectKBRow>& rows, const QList<ProjectNote>& notes)
{
    QList<MemGraphNode> nodes;
    // Maps a category to its node's index. An index stays valid when append reallocates the list,
    // which a pointer to the node would not.
    QHash<QString, qsizetype> categoryNode;
    for (const ProjectNote& note : notes) {
        const QString category = MemoryParse::categoryOf(note.content);
        const auto found = categoryNode.constFind(category);
        if (found != categoryNode.cend()) {
            ++nodes[*found].count;
            continue;
        }
        // The size before the append is the index the new node will get, so the insert has to come
        // first. Categories A, B, A give A at index 0 with count 2 and B at index 1 with count 1.
        categoryNode.insert(category, nodes.size());
        nodes.append({category, MemGraphNode::Kind::memory, 1});
    }
    // This fixed list sets the order of the knowledge nodes. Rows made from shared notes have type
    // note, so such a note counts here as well as in its category's node above.
    for (const KBRow::RowType type : {KBRow::RowType::doc, KBRow::RowType::table, KBRow::RowType::note,
                                      KBRow::RowType::link}) {
        const qint64 count = std::count_if(rows.cbegin(), rows.cend(),
                                           [type](const ProjectKBRow& row) { return row.type == type; });
        if (count > 0)
            nodes.append({KBRow::rawValue(type) + QLatin1Char('s'), MemGraphNode::Kind::knowledge, count});
    }
    return nodes;
}

} // namespace ProjectMemoryBuilder
