#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemGraphNode.h"
#include "Models/Memory/ProjectKBRow.h"
#include "Models/Memory/ProjectKnowledgeNote.h"
#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectMemoryFact.h"
#include "Models/Memory/ProjectMemoryTextSelection.h"
#include "Models/Memory/ProjectNote.h"
#include "Models/Memory/WorkspaceDoc.h"
#include "ViewModels/Memory/ProjectContextDrafts.h"
#include "ViewModels/Memory/ProjectMemorySource.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class ProjectMemoryTableModel;

// The Memory tab of a project's screen: the project's shared memory as its owner sees and
// edits it, in three tabs (knowledge base, memories with the project context, graph). The
// records are the screen's (ProjectMemorySource): every change the tab makes lands in the
// screen's materials, notes and blocks, and the screen's reloads show here at once.
//
// Every change (a link, an upload, a removal, a fact, the saved context) runs under the one
// `busy` flag: a change asked for while another runs is dropped. On success it writes the
// screen's records, clears the error and waits for the screen's reload of its activity
// before `busy` clears; on failure it shows the failure's text and keeps what was typed. A
// change that is under way when the tab goes still writes its outcome into the screen. A
// cancelled request shows nothing. What is typed (the link, the fact, the context) is the
// screen's, so it outlives the tab's views; a link or fact that went through empties its
// field only while the field still holds what was sent: what was typed on meanwhile stays.
//
// Until the screen has read the project's memory once, the changes that would save memory
// (the context, facts, links, removals) stand disabled and do nothing, so a failed first
// read is never written over what the service stores.
//
// The knowledge base's rows, their counts and the graph are built once per change of the
// screen's memory: at once for up to `builtAtOnce` sources, else off the main thread, the
// rows shown before staying until the newest build is in. One build runs apart at a time; a
// build that ends after the memory changed again is dropped for the next (so only the newest
// memory's rows show), and so is one whose model went. A build that comes to the rows shown
// announces nothing and keeps them.
//
// The rows the search and the type filter keep, and their identities, are picked once per
// change of the search, the filter or the rows: at once over up to `filteredAtOnce` rows,
// else off the main thread, as the employee's memory panel picks its rows. Until a picking
// apart is in, the rows it picked before stay shown (`isFiltering`); a picking overtaken by
// another search, filter or rows is dropped, and one that comes to the rows shown announces
// nothing.
//
// Main thread only.
class ProjectMemoryPanelModel : public QObject {
    Q_OBJECT
public:
    enum class Tab { knowledge, memories, graph };

    static inline const QString linkSchemeText = QStringLiteral("A link has to start with http:// or https://");
    static inline const QString removalTitle = QStringLiteral("Remove this source from the project?");
    // How many sources (materials, notes, knowledge notes, tables) the knowledge base is
    // built from on the main thread; more are built apart.
    static constexpr qsizetype builtAtOnce = 2000;

    // `onDidMutate` is what the tab waits for after each change (the screen's activity
    // reload when absent); `openTable` makes the model of a table's sheet (none: tables open
    // as their description).
    struct Hooks {
        std::function<QCoro::Task<void>()> onDidMutate;
        std::function<ProjectMemoryTableModel*(const QString& slug, const ProjectKnowledgeTable& table)> openTable;
    };

    explicit ProjectMemoryPanelModel(ProjectMemorySource& screen, Hooks hooks = {}, QObject* parent = nullptr);
    ~ProjectMemoryPanelModel() override;

    // "Knowledge base", "Memories", "Knowledge graph".
    static QString title(Tab tab);
    static QList<Tab> allTabs();
    // A context document's one-line preview: white-space runs as one space, then the first
    // 90 characters.
    static QString preview(const QString& body);

    ProjectMemorySource& screen() const { return m_screen; }
    QString slug() const;
    // The project's name, the middle of the graph.
    QString projectLabel() const;
    const QList<ProjectFile>& files() const;
    const QMap<QString, QString>& blocks() const;
    const QList<ProjectNote>& notes() const;
    const QList<ProjectKnowledgeNote>& knowledgeNotes() const;
    const QList<ProjectKnowledgeTable>& tables() const;
    // The screen has read the memory: the changes that save it may run.
    bool memoryLoaded() const;

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);

    // ---- Knowledge base -----------------------------------------------------------------

    const QString& search() const { return m_typed.search; }
    void setSearch(const QString& text);
    const std::optional<KBRow::RowType>& filter() const { return m_filter; }
    void setFilter(std::optional<KBRow::RowType> type);
    // Every source, and those the search and the filter keep (see the class comment).
    const QList<ProjectKBRow>& rows() const { return m_built.rows; }
    const QList<ProjectKBRow>& visibleRows() const { return m_visible.rows; }
    // Over more rows than this the search and the filter pick apart.
    static constexpr qsizetype filteredAtOnce = 5000;
    // A picking runs apart: the rows shown are those picked before.
    bool isFiltering() const { return m_filtering.isRunning(); }
    // The identities of `visible` (rows the search and the filter kept, as visibleRows gives
    // them) in their order, kept apart as KeyedRows keeps a column's rows: for the rows shown,
    // those picked with them (off the main thread for a long list).
    QStringList identities(const QList<ProjectKBRow>& visible) const;
    // How many sources of the type the whole knowledge base holds.
    int count(KBRow::RowType type) const;

    const QString& linkDraft() const { return m_typed.link; }
    void setLinkDraft(const QString& text);
    bool canAddLink() const;
    bool canUpload() const { return !m_typed.changing; }

    // ---- Memories and context -----------------------------------------------------------

    QList<ProjectMemoryFactGroup> factGroups() const;
    QList<WorkspaceDoc> docs() const;
    const QString& noteDraft() const { return m_typed.fact; }
    void setNoteDraft(const QString& text);
    bool canRemember() const;

    const QString& decisionsDraft() const { return m_drafts.text(ProjectContextDrafts::decisions); }
    const QString& glossaryDraft() const { return m_drafts.text(ProjectContextDrafts::glossary); }
    // The owner's typing in an editor; it takes "Saved" away.
    void setDecisionsDraft(const QString& text);
    void setGlossaryDraft(const QString& text);
    bool canSave() const { return !m_typed.changing && memoryLoaded(); }
    // The context was just saved and the editors hold what is stored.
    bool saved() const { return m_saved; }

    // ---- Graph ---------------------------------------------------------------------------

    QList<MemGraphNode> graphNodes() const;

    // ---- Changes -------------------------------------------------------------------------

    bool busy() const { return m_typed.changing; }
    // The last failure; empty for none.
    const QString& error() const { return m_error; }

    // Adds the typed link (trimmed; refused without "http://" or "https://", even while
    // another change runs).
    QCoro::Task<void> addLink();
    // Uploads picked or dropped files through the project's uploader; the files it or the
    // service refused are named "name: reason", joined by " · ".
    QCoro::Task<void> upload(QList<QUrl> files);
    // Teaches the project the typed fact (trimmed). A success whose reply cannot be read
    // reads the notes again and shows what is stored: the fact went through when they hold it.
    QCoro::Task<void> addFact();
    // Saves the drafts that differ from the blocks they were seeded from; with none, sends
    // nothing and shows "Saved".
    QCoro::Task<void> saveContext();
    // Removes a material by its id or a shared note by its id; a row with neither counts as
    // removed without a request.
    QCoro::Task<void> remove(ProjectKBRow row);

    // ---- The removal's confirmation ------------------------------------------------------

    const std::optional<ProjectKBRow>& pendingRemoval() const { return m_pendingRemoval; }
    // A row's remove button, and a fact's "forget" (which finds the fact's row).
    void askRemove(const ProjectKBRow& row);
    void askForget(qint64 factId);
    // "Remove": the pending row goes at once, then its removal starts. "Cancel" or closing.
    void confirmRemoval();
    void cancelRemoval();

    // ---- Opening -------------------------------------------------------------------------

    // A click on a source: its address (http or https only) in the side panel or the
    // desktop's opener, a table in its sheet (without `openTable`, its description in the
    // text sheet), a note's text in the text sheet.
    void open(const ProjectKBRow& row);
    // A click on a context document: its text in the text sheet.
    void openDocument(const WorkspaceDoc& doc);
    // "Edit Overview": the screen's Overview tab.
    void openOverview();
    // "Try again" while the memory is not read: the screen reads it again.
    void retryMemory();
    const std::optional<ProjectMemoryTextSelection>& textSelection() const { return m_textSelection; }
    void closeText();
    // The table whose sheet shows, and that sheet's model (owned by this model).
    const std::optional<ProjectKnowledgeTable>& tableSelection() const { return m_tableSelection; }
    ProjectMemoryTableModel* tableModel() const;
    void closeTable();

Q_SIGNALS:
    void changed();
    // The removal asks for its confirmation.
    void removalAsked();
    // A text or a table was opened.
    void textOpened();
    void tableOpened();

private:
    // Whether a change may start now; it then holds `busy`.
    bool begin();
    // The screen's reload after a change; it outlives the tab.
    static QCoro::Task<void> didMutate(std::function<QCoro::Task<void>()> hook, QPointer<ProjectMemorySource> screen);
    // A change has ended: the next may start, and every view of the screen's memory draws
    // again (untouched drafts take up the blocks as they are now). Either may have gone.
    static void endChange(const QPointer<ProjectMemoryPanelModel>& self, const QPointer<ProjectMemorySource>& screen);
    void followBlocks();
    void setError(QString text);

    // What the knowledge base shows of one state of the screen's memory.
    struct Built {
        QList<ProjectKBRow> rows;
        QStringList identities; // of `rows`, kept apart (KeyedIdentities::distinct)
        QList<int> counts; // by KBRow::RowType
        QList<MemGraphNode> graph;
        bool operator==(const Built&) const = default;
    };
    static Built build(const QList<ProjectFile>& files, const QList<ProjectNote>& notes,
                       const QList<ProjectKnowledgeNote>& knowledgeNotes, const QList<ProjectKnowledgeTable>& tables);
    // Builds the knowledge base again from the screen's memory as it is now (see the class
    // comment).
    void rebuild();
    QCoro::Task<void> buildApart();

    // The rows the search and the filter keep, with their identities.
    struct Visible {
        QList<ProjectKBRow> rows;
        QStringList identities;
        bool operator==(const Visible&) const = default;
    };
    // Those of `built`; nothing once `cancel` is cancelled.
    static Visible pick(const Built& built, std::optional<KBRow::RowType> filter, const QString& search,
                        const CancellationToken& cancel);
    // The search, the filter or the rows changed: the rows kept are picked again (see the
    // class comment).
    void requery();
    QCoro::Task<void> filterApart();

    ProjectMemorySource& m_screen;
    Hooks m_hooks;
    Tab m_tab = Tab::knowledge;
    std::optional<KBRow::RowType> m_filter;
    // What the owner typed into the tab's fields: the knowledge base's search, the link to add
    // and the fact to teach the project, not sent yet; and whether one of the tab's changes is
    // on its way.
    struct Typed {
        QString search;
        QString link;
        QString fact;
        bool changing = false;
    };
    Typed m_typed;
    // The knowledge base as the screen's memory last stood: built once per change of it, not
    // for each counter and filter that reads it.
    Built m_built;
    LatestWins m_building{QStringLiteral("project memory rows")};
    // The memory changed while a build ran apart.
    bool m_buildWaiting = false;
    Visible m_visible;
    LatestWins m_filtering{QStringLiteral("project memory search")};
    QString m_error;
    bool m_saved = false;
    ProjectContextDrafts m_drafts;
    std::optional<ProjectMemoryTextSelection> m_textSelection;
    std::optional<ProjectKnowledgeTable> m_tableSelection;
    QPointer<ProjectMemoryTableModel> m_tableModel;
    std::optional<ProjectKBRow> m_pendingRemoval;
};
