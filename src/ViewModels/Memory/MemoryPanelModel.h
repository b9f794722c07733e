#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/AgentFileItem.h"
#include "Models/Memory/AgentSkillItem.h"
#include "Models/Memory/AgentTableItem.h"
#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemoryBuilders.h"
#include "Models/Memory/MemoryEntryItem.h"
#include "Models/Memory/MemoryGroup.h"
#include "Models/Memory/MemoryPanelDerivation.h"
#include "Models/Memory/MemoryPanelSources.h"
#include "Models/Memory/ResultFileItem.h"
#include "Models/Artifacts/UserNote.h"
#include "Models/Memory/WorkspaceDoc.h"
#include "Services/Agents/AgentService.h"
#include "Services/Goals/GoalService.h"
#include "Services/Memory/MemoryService.h"
#include "ViewModels/Foundation/SourceEdits.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Memory/KnowledgeSourceOpening.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

class NotificationHub;

// What the memory panel of one employee shows and changes: the employee's record, notes,
// data tables, files, skills, workspace memory profile and the results of its goals, with
// the panel's own inputs (tab, knowledge-base search and filter, the link and fact inputs
// and their busy flags). What the tabs draw is derived when a source changes, only the parts
// that source feeds and within them only the entries that changed (MemoryPanelDerivation):
// reading it costs nothing, and a load that brings an entry back unchanged keeps the rows
// made before (their texts shared with what the panel shows). A derivation that reads much
// (thousands of entries, long texts) runs off the main thread; until it is done the tabs
// show what they showed.
//
// Each kind of change has its own signal, so that a view follows only what it draws: typing
// a fact or a link changes only its draft, a search only the rows it picks.
//
// A load reads the six sources at once and applies them in a fixed order, then the goals
// and the runs of up to 30 of them. A read that fails leaves its field as it was and marks
// it not loaded; the error line then names the first failure, and the next load (the next
// showing of the panel) reads everything again. The loads end with the model (the panel
// closed): their cancellation shows nothing.
//
// The edits change the service one request at a time and show their outcome in the fields;
// each holds the work of the panel's keeper while it runs (`setWork`: the chat's, whose screen
// keeps the panel's model).
// An edit the user confirmed runs to its end when the panel closes meanwhile: its requests
// are never cancelled, and once the model is gone it still sends what it was asked to (an
// import every file it was given) but touches the model no more. The writes
// that replace a whole value (the knowledge links, the employee's own facts, the workspace's
// facts) read the value anew just before writing and apply their one change to what they
// read, so that what changed elsewhere since the panel opened is kept.
//
// Main thread only.
class MemoryPanelModel : public QObject {
    Q_OBJECT
public:
    enum class Tab { knowledgeBase, memories, graph };
    // The sources a load reads, each loaded or not.
    enum class Source { agentDetail, notes, tables, files, skills, workspaceMemory, resultFiles };

    static inline const QString loadFailedText = QStringLiteral("Could not load all of this employee's memory");
    static inline const QString linkRefusedText = QStringLiteral(
        "That doesn't look like a link \u2014 paste a full address, e.g. https://www.example.com/guide.");
    static inline const QString onlyTextFilesText = QStringLiteral("Only .md and .txt files can be added to memory.");
    static constexpr qsizetype importLimit = 100000;
    static constexpr int goalsListed = 50;
    static constexpr int goalsRead = 30;
    // The separator of the facts of a blob.
    static inline const QString factSeparator = QStringLiteral("\n\n---\n");

    // What the panel reads and changes through, and the document cache a knowledge source it
    // opens is downloaded through (the session's, src/App/Shell/MemoryWiring).
    struct Services {
        MemoryService memory;
        AgentService agents;
        GoalService goals;
        KnowledgeSourceOpening::Documents documents;
    };

    MemoryPanelModel(QString agentId, QString agentName, Services services, QObject* parent = nullptr);
    ~MemoryPanelModel() override;

    // The work an edit holds while it runs.
    void setWork(WorkInFlight* work) { m_work = work; }

    // "Knowledge base", "Memories", "Knowledge graph".
    static QString title(Tab tab);
    static std::optional<Tab> tabFromTitle(QStringView title);
    static QList<Tab> allTabs();
    // "md", "markdown", "txt", "text".
    static const QSet<QString>& importableExtensions();
    // The typed text as a link: trimmed, without a space, "https://" put in front when it
    // names no scheme, an http or https address whose host has a dot; nothing otherwise.
    static std::optional<QString> normalizedLink(const QString& text);

    const QString& agentId() const { return m_agentId; }
    const QString& agentName() const { return m_agentName; }

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    bool isLoading() const { return m_isLoading; }
    // A load has finished at least once.
    bool loaded() const { return m_loaded; }
    // The source's last read succeeded.
    bool isLoaded(Source source) const { return m_loadedSources.contains(source); }
    const std::optional<QString>& error() const { return m_error; }

    const JSONObject& agentDetail() const { return m_sources.agentDetail; }
    const QList<UserNote>& notes() const { return m_sources.notes; }
    const QList<AgentTableItem>& tables() const { return m_sources.tables; }
    const QList<AgentFileItem>& files() const { return m_sources.files; }
    const QList<AgentSkillItem>& skills() const { return m_sources.skills; }
    const JSONObject& workspaceMemory() const { return m_sources.workspaceMemory; }
    const QList<ResultFileItem>& resultFiles() const { return m_resultFiles; }

    const QString& search() const { return m_search; }
    void setSearch(const QString& text);
    const std::optional<KBRow::RowType>& filter() const { return m_filter; }
    void setFilter(std::optional<KBRow::RowType> type);
    const QString& linkDraft() const { return m_linkDraft; }
    void setLinkDraft(const QString& text);
    bool kbBusy() const { return m_kbBusy; }
    const QString& noteDraft() const { return m_noteDraft; }
    void setNoteDraft(const QString& text);
    bool memBusy() const { return m_memBusy; }
    // Whether "Remember" can be pressed: no save runs and the typed fact holds more than
    // spaces and tabs. A fact of line breaks alone passes; the save trims line breaks too
    // and then sends nothing.
    bool canRemember() const;
    // Whether "Add link" can be pressed: no knowledge-base change runs and the typed link
    // holds more than spaces and tabs.
    bool canAddLink() const;

    const QList<KBRow>& kbRows() const { return m_shown.kbRows; }
    // The rows of the type filter whose name holds the search (trimmed of spaces and tabs,
    // any case). Over more than `filteredAtOnce` rows the picking runs off the main thread:
    // until it is done these are the rows the last search picked (`isFiltering`), and a
    // picking overtaken by another search, or by rows that changed, is dropped.
    const QList<KBRow>& visibleKbRows() const;
    static constexpr qsizetype filteredAtOnce = 5000;
    bool isFiltering() const { return m_filtering.isRunning(); }
    // The count of each type over all rows, as ("3", "documents") … in the filter's order.
    const QList<std::pair<QString, QString>>& kbStats() const { return m_shown.kbStats; }
    const QList<MemoryGroup>& memoryGroups() const { return m_shown.groups; }
    int memoryCount() const { return int(m_shown.memoryCount); }
    QString memEmptyText() const;
    // The read-only documents of the workspace memory profile.
    const QList<WorkspaceDoc>& workspaceDocs() const { return m_shown.docs; }
    // The knowledge graph's nodes: the groups' categories and the rows' kinds.
    const QList<MemGraphNode>& graphNodes() const { return m_shown.graph; }
    // How many entries' rows, groups' entries and documents were made since the model was, and
    // how many parts were derived (tests).
    qint64 derivations() const { return m_derivation.entriesMade(); }
    qint64 partsDerived() const { return m_derivation.partsDerived(); }
    // Whether what is shown waits for a derivation off the main thread.
    bool isDeriving() const { return m_deriving.isRunning(); }

    // Carries out what KnowledgeSourceOpening::decide chose for a row's address (the browser
    // asked on `hub`, the shared hub when null), a download through the panel's documents.
    void openAddress(const KnowledgeSourceOpening::Outcome& outcome, NotificationHub* hub) const;

    // Reads everything; a call while a load runs is dropped.
    QCoro::Task<void> load();

    // Saves the typed fact as a note.
    QCoro::Task<void> addFact();
    // Forgets a note: gone from the panel at once, back when the service refuses.
    QCoro::Task<void> forgetNote(QString id);
    // Forgets a fact where it lives (a note, the employee's own facts, the workspace's).
    QCoro::Task<void> forgetFact(MemoryEntryItem item);
    // Adds the typed link to the knowledge links.
    QCoro::Task<void> addLink();
    // Imports .md and .txt files as notes, one after another.
    QCoro::Task<void> importFiles(QList<QUrl> files);
    // Removes a knowledge-base source (a file, a note, the knowledge-base text or a link).
    QCoro::Task<void> removeKbRow(KBRow row);

Q_SIGNALS:
    // The tab, the load's progress or the error line.
    void stateChanged();
    // The knowledge-base rows and their counts (and so the graph).
    void knowledgeChanged();
    // Which rows the knowledge base's search and type filter pick.
    void knowledgeQueryChanged();
    // The typed link or whether a knowledge-base change runs.
    void knowledgeDraftChanged();
    // The remembered facts (and so the graph).
    void memoriesChanged();
    // The typed fact or whether its save runs.
    void memoryDraftChanged();
    // The workspace's documents.
    void documentsChanged();
    // The goals' result files.
    void resultFilesChanged();
    // Anything above, and each source as a load applies it.
    void changed();

private:
    using Parts = MemoryPanelSources::Parts;

    // Derives what follows from the sources that changed (`parts`) and announces it: at once
    // when that is light, else off the main thread (see the class comment).
    QCoro::Task<void> rederive(Parts parts);
    void announce(Parts parts);
    // The search, the type filter or the rows changed: the rows picked are picked again, on
    // the next read when there are few, else apart at once.
    void requery();
    QCoro::Task<void> filterApart();
    // The rows of `type` (any without) whose folded name holds `query`; nothing once
    // `cancel` is cancelled.
    static QList<KBRow> pick(const QList<KBRow>& rows, const QStringList& foldedNames, const QString& query,
                             std::optional<KBRow::RowType> type, const CancellationToken& cancel);
    void emitState();
    void emitDraft(bool knowledge);
    QCoro::Task<void> loadResultFiles(CancellationToken cancel, QString* failure);
    void setError(std::optional<QString> text);
    // The busy flag of the knowledge base's changes or of the fact's save.
    void setBusy(bool& flag, bool value);
    // Rewrites one whole-value key after reading it anew (see the class comment); whether the
    // service holds the links as asked.
    QCoro::Task<bool> rewriteKnowledgeLinks(QString link, bool add);
    QCoro::Task<void> forgetInBlob(MemoryEntryItem item);

    const QString m_agentId;
    const QString m_agentName;
    MemoryService m_service;
    AgentService m_agents;
    GoalService m_goals;
    KnowledgeSourceOpening::Documents m_documents;
    QPointer<WorkInFlight> m_work;

    Tab m_tab = Tab::knowledgeBase;
    bool m_isLoading = false;
    bool m_loaded = false;
    QSet<Source> m_loadedSources;
    // The edits under way on each source: a read that overlapped one leaves the source as the
    // edit has it.
    SourceEdits<Source> m_edits;
    std::optional<QString> m_error;
    // The error line is a load's failure (the next load clears it), not an edit's.
    bool m_errorOfLoad = false;
    MemoryPanelSources m_sources;
    QList<ResultFileItem> m_resultFiles;
    QString m_search;
    std::optional<KBRow::RowType> m_filter;
    QString m_linkDraft;
    bool m_kbBusy = false;
    QString m_noteDraft;
    bool m_memBusy = false;
    // What the tabs show, what it was made of, and the parts still to derive.
    MemoryPanelDerivation m_derivation;
    MemoryPanelDerivation::Shown m_shown;
    Parts m_stale;
    LatestWins m_deriving;
    // The rows the search and filter picked, made again on the next read once stale.
    mutable QList<KBRow> m_visible;
    mutable bool m_visibleStale = true;
    LatestWins m_filtering{QStringLiteral("memory panel search")};
    Lifetime m_lifetime;
};
