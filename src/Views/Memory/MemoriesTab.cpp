/*
 * Shows the remembered facts, with optional cards for result files and workspace docs, as a view
 * of the model. For each list the tab keeps a copy of what it last showed and sets the rows again
 * only when the model's list differs from it. The row sources are built on these copies, so a copy
 * is always replaced before setRows() is called. List changes first ask m_whenShown whether to
 * defer, and sync() is the callback that brings everything up to date together. Edits and requests
 * to forget go out through the model and the actions.
 */
#include "Views/Memory/MemoriesTab.h"

#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Memory/MemoryBrowserCard.h"
#include "Views/Memory/MemoryEntryCard.h"
#include "Views/Memory/MemoryGroupTitle.h"
#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QVBoxLayout>

MemoriesTab::MemoriesTab(MemoryPanelModel& model, Actions actions, QWidget* parent)
    : QWidget(parent), m_model(model), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("memoriesTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Without a function that makes its rows the card is not created at all, which is why
    // syncResults() and resultFilesCard() test the pointer first. The workspace docs below follow
    // the same rule.
    if (m_actions.resultFileRow) {
        m_resultRows = new WindowedColumn(KeyedRows::source(m_shownResults, m_actions.resultFileRow), 6);
        m_results = new MemorySectionCard(QStringLiteral("Result files"), filesPill(0), m_resultRows);
        m_results->setObjectName(QStringLiteral("resultFilesCard"));
        m_results->hide();
        column->addWidget(m_results);
    }

    MemoryBrowserCard::Look browser{
        {}, {teachPrompt, QStringLiteral("Remember"), QStringLiteral("Saving\u2026"), Theme::bg, 30, 7}, {}};
    // The source reads m_lines, which showGroups() fills before it sets the rows.
    m_browser = new MemoryBrowserCard(
        std::move(browser), KeyedRows::source(m_lines, [this](const FactLine& line) { return makeFactLine(line); }));
    m_browser->setObjectName(QStringLiteral("memoryBrowserCard"));
    MemoryInputRow* teach = m_browser->teachRow();
    teach->field()->setObjectName(QStringLiteral("memTeach"));
    teach->button()->setObjectName(QStringLiteral("memRemember"));
    // The draft lives in the model: typing writes it there, and syncDraft() shows it from there
    // together with the button's state.
    connect(teach, &MemoryInputRow::edited, this, [this](const QString& text) { m_model.setNoteDraft(text); });
    connect(teach, &MemoryInputRow::sent, this, &MemoriesTab::remember);
    m_browser->placeholder()->setObjectName(QStringLiteral("memEmpty"));
    column->addWidget(m_browser);

    if (m_actions.workspaceDocRow) {
        m_docRows = new WindowedColumn(KeyedRows::source(m_shownDocs, m_actions.workspaceDocRow), 6);
        m_docs = new MemorySectionCard(QStringLiteral("Workspace docs"),
                                       QStringLiteral("from your profile \u00B7 read-only"), m_docRows);
        m_docs->setObjectName(QStringLiteral("workspaceDocsCard"));
        m_docs->hide();
        column->addWidget(m_docs);
    }

    m_privacy = new ThemedLabel(privacyText, AppFonts::inter(10.5), Theme::textFaint);
    m_privacy->setObjectName(QStringLiteral("memPrivacy"));
    m_privacy->setWordWrap(true);
    m_privacy->setContentsMargins(0, 2, 0, 0);
    column->addWidget(m_privacy);

    // Must exist before the first sync() and before any list signal arrives, since those handlers
    // call defer() on it without a null check.
    m_whenShown = new SyncWhenShown(*this, [this] { sync(); });
    connect(&m_model, &MemoryPanelModel::memoryDraftChanged, this, &MemoriesTab::syncDraft);
    connect(&m_model, &MemoryPanelModel::memoriesChanged, this, [this] {
        if (!m_whenShown->defer())
            syncFacts();
    });
    connect(&m_model, &MemoryPanelModel::resultFilesChanged, this, [this] {
        if (!m_whenShown->defer())
            syncResults();
    });
    connect(&m_model, &MemoryPanelModel::documentsChanged, this, [this] {
        if (!m_whenShown->defer())
            syncDocs();
    });
    sync();
}

QString MemoriesTab::filesPill(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" files");
}

MemorySectionCard* MemoriesTab::resultFilesCard() const
{
    // isHidden() tells whether the card itself was hidden, while isVisible() would also be false
    // whenever the tab is off screen. The card thus counts as present in a tab that is not shown.
    return m_results && !m_results->isHidden() ? m_results : nullptr;
}

MemorySectionCard* MemoriesTab::workspaceDocsCard() const
{
    return m_docs && !m_docs->isHidden() ? m_docs : nullptr;
}

QList<MemoryEntryCard*> MemoriesTab::cards() const
{
    QList<MemoryEntryCard*> cards;
    // The column also holds group titles, which the cast leaves out; only cards whose widgets
    // exist now are returned.
    for (QWidget* row : m_browser->factsColumn()->liveWidgets())
        if (auto* card = qobject_cast<MemoryEntryCard*>(row))
            cards.append(card);
    return cards;
}

void MemoriesTab::remember()
{
    // Passes no text, because the model already holds the draft.
    auto saving = m_model.addFact();
}

void MemoriesTab::sync()
{
    if (m_whenShown->defer())
        return;
    syncDraft();
    syncFacts();
    syncResults();
    syncDocs();
}

// The field and its button: all a keystroke changes.
void MemoriesTab::syncDraft()
{
    m_browser->teachRow()->show(m_model.noteDraft(), m_model.memBusy(), m_model.canRemember());
}

void MemoriesTab::syncFacts()
{
    const QList<MemoryGroup>& groups = m_model.memoryGroups();
    // An empty first list equals the still empty copy, so comparison alone would skip the first
    // build; the flag makes it happen once regardless.
    if (!m_factsBuilt || groups != m_shownGroups) {
        m_shownGroups = groups;
        m_factsBuilt = true;
        showGroups();
    }
    // The count and the empty text are separate model values, so they are refreshed even when the
    // groups are equal.
    m_browser->setCount(m_model.memoryCount());
    m_browser->placeholder()->setText(m_model.memEmptyText());
    m_browser->placeholder()->setVisible(groups.isEmpty());
}

void MemoriesTab::syncResults()
{
    if (!m_results)
        return;
    const QList<ResultFileItem>& results = m_model.resultFiles();
    if (!m_resultsBuilt || results != m_shownResults) {
        m_shownResults = results;
        m_resultsBuilt = true;
        // The item's id is its identity, so a row can be matched to the same file across updates;
        // docs use their key in the same way.
        m_resultRows->setRows(KeyedRows::identities(m_shownResults, [](const ResultFileItem& item) { return item.id; }));
    }
    m_results->setPill(filesPill(results.size()));
    m_results->setVisible(!results.isEmpty());
}

void MemoriesTab::syncDocs()
{
    if (!m_docs)
        return;
    const QList<WorkspaceDoc>& docs = m_model.workspaceDocs();
    if (!m_docsBuilt || docs != m_shownDocs) {
        m_shownDocs = docs;
        m_docsBuilt = true;
        m_docRows->setRows(KeyedRows::identities(m_shownDocs, [](const WorkspaceDoc& doc) { return doc.key; }));
    }
    m_docs->setVisible(!docs.isEmpty());
}

void MemoriesTab::showGroups()
{
    QStringList identities;
    // Flattens the groups into one list of lines and collects the identities alongside. The
    // lambdas for name and items spell out reference return types, since otherwise they would
    // return copies of the string and the list.
    m_lines = FactLine::of(
        m_shownGroups, [](const MemoryGroup& group) -> const QString& { return group.cat; },
        [](const MemoryGroup& group) -> const QList<MemoryEntryItem>& { return group.items; },
        [](const MemoryEntryItem& item) { return item.id; }, identities);
    m_browser->factsColumn()->setRows(KeyedRows::distinct(identities));
}

QWidget* MemoriesTab::makeFactLine(const FactLine& line)
{
    // A line with an item becomes a card; one without is the title of its group.
    if (line.item)
        return new MemoryEntryCard(*line.item, [this](const MemoryEntryItem& entry) {
            // Calling an empty std::function throws, hence the test. The card is not removed here:
            // it goes when the model reports changed memories.
            if (m_actions.askForget)
                m_actions.askForget(entry);
        });
    auto* header = new MemoryGroupTitle(line.group, line.firstGroup);
    header->setObjectName(QStringLiteral("memGroupHeader"));
    return header;
}
