#include "Views/Memory/MemoriesTab.h"

#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Memory/MemoryEntryCard.h"
#include "Views/Memory/MemoryGroupTitle.h"
#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Memory/MemorySectionCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MemoriesTab::MemoriesTab(MemoryPanelModel& model, Actions actions, QWidget* parent)
    : QWidget(parent), m_model(model), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("memoriesTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    if (m_actions.resultFileRow) {
        m_resultRows = new WindowedColumn(KeyedRows::source(m_shownResults, m_actions.resultFileRow), 6);
        m_results = new MemorySectionCard(QStringLiteral("Result files"), filesPill(0), m_resultRows);
        m_results->setObjectName(QStringLiteral("resultFilesCard"));
        m_results->hide();
        column->addWidget(m_results);
    }

    auto* browser = new QWidget;
    auto* browserColumn = new QVBoxLayout(browser);
    browserColumn->setContentsMargins(0, 0, 0, 0);
    browserColumn->setSpacing(10);
    auto* teachRow = new QHBoxLayout;
    teachRow->setSpacing(7);
    m_teach = new ThemedLineEdit(teachPrompt, AppFonts::inter(12));
    m_teach->setObjectName(QStringLiteral("memTeach"));
    m_teach->setFixedHeight(30);
    connect(m_teach, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setMemInput(text); });
    connect(m_teach, &QLineEdit::returnPressed, this, &MemoriesTab::teach);
    teachRow->addWidget(new FieldBox(m_teach, QMargins(10, 0, 10, 0), 11, Theme::bg, Theme::borderSoft), 1);
    auto* remember = new CardButton(QStringLiteral("Remember"), CardButton::Look::prominent, Theme::ink);
    remember->setObjectName(QStringLiteral("memRemember"));
    connect(remember, &QAbstractButton::clicked, this, &MemoriesTab::teach);
    m_remember = remember;
    teachRow->addWidget(remember);
    browserColumn->addLayout(teachRow);
    m_empty = new MemoryPlaceholder(QString());
    m_empty->setObjectName(QStringLiteral("memEmpty"));
    browserColumn->addWidget(m_empty);
    m_facts = new WindowedColumn(KeyedRows::source(m_lines, [this](const FactLine& line) { return makeFactLine(line); }), 6);
    browserColumn->addWidget(m_facts);
    m_browser = new MemorySectionCard(QStringLiteral("Memory browser"), memoriesPill(0), browser);
    m_browser->setObjectName(QStringLiteral("memoryBrowserCard"));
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

QString MemoriesTab::memoriesPill(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" memories");
}

MemorySectionCard* MemoriesTab::resultFilesCard() const
{
    return m_results && !m_results->isHidden() ? m_results : nullptr;
}

MemorySectionCard* MemoriesTab::workspaceDocsCard() const
{
    return m_docs && !m_docs->isHidden() ? m_docs : nullptr;
}

QList<MemoryEntryCard*> MemoriesTab::cards() const
{
    QList<MemoryEntryCard*> cards;
    for (QWidget* row : m_facts->liveWidgets())
        if (auto* card = qobject_cast<MemoryEntryCard*>(row))
            cards.append(card);
    return cards;
}

void MemoriesTab::teach()
{
    auto saving = m_model.addMemory();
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
    if (m_teach->text() != m_model.memInput())
        m_teach->setText(m_model.memInput());
    m_remember->setText(m_model.memBusy() ? QStringLiteral("Saving\u2026") : QStringLiteral("Remember"));
    m_remember->setEnabled(m_model.canTeach());
}

void MemoriesTab::syncFacts()
{
    const QList<MemoryGroup>& groups = m_model.memoryGroups();
    if (!m_factsBuilt || groups != m_shownGroups) {
        m_shownGroups = groups;
        m_factsBuilt = true;
        showGroups();
    }
    m_browser->setPill(memoriesPill(m_model.memoryCount()));
    m_empty->setText(m_model.memEmptyText());
    m_empty->setVisible(groups.isEmpty());
}

void MemoriesTab::syncResults()
{
    if (!m_results)
        return;
    const QList<ResultFileItem>& results = m_model.resultFiles();
    if (!m_resultsBuilt || results != m_shownResults) {
        m_shownResults = results;
        m_resultsBuilt = true;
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
    m_lines = FactLine::of(
        m_shownGroups, [](const MemoryGroup& group) -> const QString& { return group.cat; },
        [](const MemoryGroup& group) -> const QList<MemoryEntryItem>& { return group.items; },
        [](const MemoryEntryItem& item) { return item.id; }, identities);
    m_facts->setRows(KeyedRows::distinct(identities));
}

QWidget* MemoriesTab::makeFactLine(const FactLine& line)
{
    if (line.item)
        return new MemoryEntryCard(*line.item, [this](const MemoryEntryItem& entry) {
            if (m_actions.askForget)
                m_actions.askForget(entry);
        });
    auto* header = new MemoryGroupTitle(line.group, line.firstGroup);
    header->setObjectName(QStringLiteral("memGroupHeader"));
    return header;
}
