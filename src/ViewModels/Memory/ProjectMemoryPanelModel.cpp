#include "ViewModels/Memory/ProjectMemoryPanelModel.h"

#include "Core/Foundation/KeyedIdentities.h"
#include "Models/Memory/ProjectMemoryBuilder.h"
#include "Models/Text/Graphemes.h"
#include "Net/Http/Background.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"

#include <QRegularExpression>

ProjectMemoryPanelModel::ProjectMemoryPanelModel(ProjectMemorySource& screen, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
    , m_hooks(std::move(hooks))
{
    followBlocks();
    rebuild();
    // Every change of the screen's memory shows at once; the drafts follow the blocks only
    // while no change of this tab runs (its own write-back must not reseed them).
    connect(&m_screen, &ProjectMemorySource::memoryChanged, this, [this] {
        rebuild();
        if (!m_typed.changing)
            followBlocks();
        Q_EMIT changed();
    });
    connect(&m_screen, &ProjectMemorySource::projectChanged, this, [this] {
        rebuild();
        Q_EMIT changed();
    });
}

ProjectMemoryPanelModel::~ProjectMemoryPanelModel()
{
    delete m_tableModel;
}

QString ProjectMemoryPanelModel::title(Tab tab)
{
    switch (tab) {
    case Tab::knowledge:
        return QStringLiteral("Knowledge base");
    case Tab::memories:
        return QStringLiteral("Memories");
    case Tab::graph:
        return QStringLiteral("Knowledge graph");
    }
    return {};
}

QList<ProjectMemoryPanelModel::Tab> ProjectMemoryPanelModel::allTabs()
{
    return {Tab::knowledge, Tab::memories, Tab::graph};
}

QString ProjectMemoryPanelModel::preview(const QString& body)
{
    static const QRegularExpression runs(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString flat = body;
    flat.replace(runs, QStringLiteral(" "));
    return Graphemes::left(flat, ProjectMemoryBuilder::nameLength);
}

QString ProjectMemoryPanelModel::slug() const
{
    return m_screen.slug();
}

QString ProjectMemoryPanelModel::projectLabel() const
{
    return m_screen.projectLabel();
}

const QList<ProjectFile>& ProjectMemoryPanelModel::files() const
{
    return m_screen.files();
}

const QMap<QString, QString>& ProjectMemoryPanelModel::blocks() const
{
    return m_screen.memoryBlocks();
}

const QList<ProjectNote>& ProjectMemoryPanelModel::notes() const
{
    return m_screen.notes();
}

const QList<ProjectKnowledgeNote>& ProjectMemoryPanelModel::knowledgeNotes() const
{
    return m_screen.knowledgeNotes();
}

const QList<ProjectKnowledgeTable>& ProjectMemoryPanelModel::tables() const
{
    return m_screen.projectTables();
}

bool ProjectMemoryPanelModel::memoryLoaded() const
{
    return m_screen.memoryLoaded();
}

void ProjectMemoryPanelModel::setTab(Tab tab)
{
    if (changes(m_tab, tab))
        Q_EMIT changed();
}

void ProjectMemoryPanelModel::setSearch(const QString& text)
{
    if (!changes(m_typed.search, text))
        return;
    requery();
    Q_EMIT changed();
}

void ProjectMemoryPanelModel::setFilter(std::optional<KBRow::RowType> type)
{
    if (!changes(m_filter, type))
        return;
    requery();
    Q_EMIT changed();
}

ProjectMemoryPanelModel::Visible ProjectMemoryPanelModel::pick(const Built& built, std::optional<KBRow::RowType> filter,
                                                               const QString& search, const CancellationToken& cancel)
{
    Visible visible;
    visible.rows = ProjectMemoryBuilder::filteredRows(built.rows, filter, search, cancel);
    if (cancel.isCancelled())
        return {};
    // Every row kept: the built rows themselves, and the identities made with them.
    if (visible.rows.size() == built.rows.size())
        return {built.rows, built.identities};
    QStringList ids;
    ids.reserve(visible.rows.size());
    for (const ProjectKBRow& row : std::as_const(visible.rows))
        ids.append(row.id);
    visible.identities = KeyedIdentities::distinct(ids);
    return visible;
}

void ProjectMemoryPanelModel::requery()
{
    const bool everything = !m_filter && m_typed.search.trimmed().isEmpty();
    if (everything) {
        // The built rows as they are, shared: nothing to pick, nothing to compare.
        m_filtering.cancel();
        m_visible = {m_built.rows, m_built.identities};
        return;
    }
    if (m_built.rows.size() <= filteredAtOnce) {
        // Picked at once: what a picking apart would bring is older.
        m_filtering.cancel();
        Visible visible = pick(m_built, m_filter, m_typed.search, {});
        if (visible != m_visible)
            m_visible = std::move(visible);
        return;
    }
    auto filtering = filterApart();
}

QCoro::Task<void> ProjectMemoryPanelModel::filterApart()
{
    const LatestWins::Ticket ticket = m_filtering.begin();
    // Copies: they share their data with the rows built and shown.
    auto picking = runInBackground([built = m_built, filter = m_filter, search = m_typed.search, shown = m_visible,
                                    cancel = ticket.token()] {
        std::optional<Visible> visible = pick(built, filter, search, cancel);
        if (cancel.isCancelled() || *visible == shown)
            visible.reset();
        return visible;
    });
    std::optional<Visible> visible = co_await std::move(picking);
    // Another search, filter or rows meanwhile, or the model went: that picking's rows show.
    if (!ticket.isCurrent())
        co_return;
    m_filtering.cancel();
    if (!visible)
        co_return; // the rows shown already: nothing to announce
    m_visible = std::move(*visible);
    Q_EMIT changed();
}

QStringList ProjectMemoryPanelModel::identities(const QList<ProjectKBRow>& visible) const
{
    // The rows shown share their list with `visible`, so this compares no row.
    if (visible == m_visible.rows)
        return m_visible.identities;
    if (visible == m_built.rows)
        return m_built.identities;
    QStringList ids;
    ids.reserve(visible.size());
    for (const ProjectKBRow& row : visible)
        ids.append(row.id);
    return KeyedIdentities::distinct(ids);
}

int ProjectMemoryPanelModel::count(KBRow::RowType type) const
{
    return m_built.counts.value(qsizetype(type));
}

void ProjectMemoryPanelModel::setLinkDraft(const QString& text)
{
    if (changes(m_typed.link, text))
        Q_EMIT changed();
}

bool ProjectMemoryPanelModel::canAddLink() const
{
    return !m_typed.changing && memoryLoaded() && !m_typed.link.trimmed().isEmpty();
}

QList<ProjectMemoryFactGroup> ProjectMemoryPanelModel::factGroups() const
{
    return ProjectMemoryBuilder::factGroups(notes());
}

QList<WorkspaceDoc> ProjectMemoryPanelModel::docs() const
{
    return ProjectMemoryBuilder::docs(m_screen.brief(), m_screen.profile(), blocks());
}

void ProjectMemoryPanelModel::setNoteDraft(const QString& text)
{
    if (changes(m_typed.fact, text))
        Q_EMIT changed();
}

bool ProjectMemoryPanelModel::canRemember() const
{
    return !m_typed.changing && memoryLoaded() && !m_typed.fact.trimmed().isEmpty();
}

void ProjectMemoryPanelModel::setDecisionsDraft(const QString& text)
{
    if (m_drafts.edit(ProjectContextDrafts::decisions, text)) {
        m_saved = false;
        Q_EMIT changed();
    }
}

void ProjectMemoryPanelModel::setGlossaryDraft(const QString& text)
{
    if (m_drafts.edit(ProjectContextDrafts::glossary, text)) {
        m_saved = false;
        Q_EMIT changed();
    }
}

QList<MemGraphNode> ProjectMemoryPanelModel::graphNodes() const
{
    // All sources: the knowledge base's search and filter take no part.
    return m_built.graph;
}

void ProjectMemoryPanelModel::askRemove(const ProjectKBRow& row)
{
    if (!row.removable)
        return;
    m_pendingRemoval = row;
    Q_EMIT changed();
    Q_EMIT removalAsked();
}

void ProjectMemoryPanelModel::askForget(qint64 factId)
{
    for (const ProjectKBRow& row : rows())
        if (row.noteId && *row.noteId == factId) {
            askRemove(row);
            return;
        }
}

void ProjectMemoryPanelModel::confirmRemoval()
{
    if (!m_pendingRemoval)
        return;
    const ProjectKBRow row = *m_pendingRemoval;
    m_pendingRemoval.reset();
    Q_EMIT changed();
    auto removing = remove(row);
}

void ProjectMemoryPanelModel::cancelRemoval()
{
    if (!m_pendingRemoval)
        return;
    m_pendingRemoval.reset();
    Q_EMIT changed();
}

void ProjectMemoryPanelModel::open(const ProjectKBRow& row)
{
    // An address that may not open (not http or https) is no address: the row falls through
    // to its other contents.
    if (row.url && m_screen.openAddress(row.name, *row.url))
        return;
    // Without a way to make a table's sheet, a table opens as its description.
    if (row.tableId && m_hooks.openTable) {
        for (const ProjectKnowledgeTable& table : tables())
            if (table.id == *row.tableId) {
                m_tableSelection = table;
                // A sheet still open on the table before lets go of it first; the new sheet
                // never sees that model, which is on its way out.
                if (m_tableModel)
                    m_tableModel->deleteLater();
                m_tableModel = m_hooks.openTable(slug(), table);
                Q_EMIT changed();
                if (m_tableModel)
                    Q_EMIT tableOpened();
                return;
            }
    }
    if (row.content.isEmpty())
        return;
    m_textSelection = ProjectMemoryTextSelection{row.id, row.name,
                                                 KBRow::rawValue(row.type) + QStringLiteral(" \u00b7 ") + row.synced,
                                                 row.content};
    Q_EMIT changed();
    Q_EMIT textOpened();
}

void ProjectMemoryPanelModel::openDocument(const WorkspaceDoc& doc)
{
    const bool overview = doc.key == QLatin1String("overview");
    m_textSelection = ProjectMemoryTextSelection{
        QStringLiteral("doc:") + doc.key, doc.title,
        overview ? QStringLiteral("Overview \u00b7 read-only here") : QStringLiteral("Project context"), doc.body};
    Q_EMIT changed();
    Q_EMIT textOpened();
}

void ProjectMemoryPanelModel::openOverview()
{
    m_screen.showOverview();
}

void ProjectMemoryPanelModel::retryMemory()
{
    auto reading = m_screen.retryMemory();
}

void ProjectMemoryPanelModel::closeText()
{
    if (!m_textSelection)
        return;
    m_textSelection.reset();
    Q_EMIT changed();
}

ProjectMemoryTableModel* ProjectMemoryPanelModel::tableModel() const
{
    return m_tableModel;
}

void ProjectMemoryPanelModel::closeTable()
{
    if (!m_tableSelection)
        return;
    // The sheet's model stays until the next table opens or this model goes: the closed
    // sheet may still be on its way out.
    m_tableSelection.reset();
    Q_EMIT changed();
}

void ProjectMemoryPanelModel::followBlocks()
{
    m_drafts.follow(blocks());
}

void ProjectMemoryPanelModel::setError(QString text)
{
    if (changes(m_error, std::move(text)))
        Q_EMIT changed();
}

ProjectMemoryPanelModel::Built ProjectMemoryPanelModel::build(const QList<ProjectFile>& files,
                                                              const QList<ProjectNote>& notes,
                                                              const QList<ProjectKnowledgeNote>& knowledgeNotes,
                                                              const QList<ProjectKnowledgeTable>& tables)
{
    Built built;
    built.rows = ProjectMemoryBuilder::knowledgeRows(files, notes, knowledgeNotes, tables);
    built.counts.fill(0, qsizetype(KBRow::RowType::skill) + 1);
    QStringList ids;
    ids.reserve(built.rows.size());
    for (const ProjectKBRow& row : std::as_const(built.rows)) {
        ++built.counts[qsizetype(row.type)];
        ids.append(row.id);
    }
    built.identities = KeyedIdentities::distinct(ids);
    built.graph = ProjectMemoryBuilder::graphNodes(built.rows, notes);
    return built;
}

void ProjectMemoryPanelModel::rebuild()
{
    const qsizetype sources = files().size() + notes().size() + knowledgeNotes().size() + tables().size();
    if (sources > builtAtOnce) {
        // One build runs at a time: a change meanwhile is built once that one has ended.
        if (m_building.isRunning()) {
            m_buildWaiting = true;
            return;
        }
        auto building = buildApart();
        return;
    }
    // A build still running apart started from an older memory.
    m_building.cancel();
    m_buildWaiting = false;
    Built built = build(files(), notes(), knowledgeNotes(), tables());
    if (built != m_built) {
        m_built = std::move(built);
        requery();
    }
}

QCoro::Task<void> ProjectMemoryPanelModel::buildApart()
{
    const LatestWins::Ticket ticket = m_building.begin();
    // Copies: they share their data with the screen's lists and the rows shown.
    auto building = runInBackground(
        [files = files(), notes = notes(), knowledgeNotes = knowledgeNotes(), tables = tables(), shown = m_built] {
            std::optional<Built> built = build(files, notes, knowledgeNotes, tables);
            if (*built == shown)
                built.reset();
            return built;
        });
    std::optional<Built> built = co_await std::move(building);
    // Built at once meanwhile, or the model went: this one touches nothing.
    if (!ticket.isCurrent())
        co_return;
    m_building.cancel();
    if (std::exchange(m_buildWaiting, false)) {
        // The memory changed while this one was built: the newer build replaces it.
        auto building = buildApart();
        co_return;
    }
    if (!built)
        co_return; // the rows shown already: nothing to announce
    m_built = std::move(*built);
    requery();
    Q_EMIT changed();
}
