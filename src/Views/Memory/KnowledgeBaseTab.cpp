/*
 * Shows the knowledge base held by MemoryPanelModel: counters, search, kind filter, source rows, a
 * link field and a drop zone. User input goes to the model or to the Actions callbacks, and the
 * widgets change when the model signals back. Query and knowledge changes refresh the counters,
 * filter and rows, while draft changes refresh just the link row and drop zone. The sync methods
 * compare with what is on display before costly work, so repeated signals are cheap.
 */
#include "Views/Memory/KnowledgeBaseTab.h"

#include "ViewModels/Memory/KnowledgeSourceOpening.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Memory/KnowledgeSourceRow.h"
#include "Views/Memory/MemoryCounterTile.h"
#include "Views/Memory/MemoryFileDropZone.h"
#include "Views/Memory/MemoryInputRow.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Tables and skills cannot be removed from the knowledge base here.
bool removable(KBRow::RowType type)
{
    return type != KBRow::RowType::skill && type != KBRow::RowType::table;
}

} // namespace

KnowledgeBaseTab::KnowledgeBaseTab(MemoryPanelModel& model, NotificationHub* hub, QUrl serviceBase, Actions actions,
                                   QWidget* parent)
    : QWidget(parent), m_model(model), m_hub(hub), m_serviceBase(std::move(serviceBase)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("knowledgeBaseTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_stats = new QWidget;
    auto* stats = new QHBoxLayout(m_stats);
    stats->setContentsMargins(0, 0, 0, 0);
    stats->setSpacing(7);
    column->addWidget(m_stats);

    QWidget* searchBox = nullptr;
    m_search = MemoryInputRow::boxedField(QStringLiteral("Search the knowledge base\u2026"), Theme::surface, 30, searchBox);
    m_search->setObjectName(QStringLiteral("kbSearch"));
    // textEdited fires for the user's typing but not for setText, so syncQuery can write the field
    // without sending the text back to the model.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setSearch(text); });
    column->addWidget(searchBox);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    std::vector<std::pair<std::optional<KBRow::RowType>, QString>> kinds{{std::nullopt, QStringLiteral("All")}};
    for (KBRow::RowType type : KBRow::allTypes())
        kinds.emplace_back(type, KBRow::rawValue(type) + u's');
    for (const auto& [kind, label] : kinds) {
        // A copy for the click handler to capture, since the list it comes from ends with the
        // constructor.
        const std::optional<KBRow::RowType> type = kind;
        auto* chip = new MemoryPillButton(label, MemoryPillButton::Look::chip);
        connect(chip, &QAbstractButton::clicked, this, [this, type] { m_model.setFilter(type); });
        // -1 marks the "All" chip. syncQuery relies on this, so the values of RowType must not be
        // negative.
        chip->setProperty("kbKind", type ? int(*type) : -1);
        m_chips.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_empty = new MemoryPlaceholder(emptyText);
    m_empty->setObjectName(QStringLiteral("kbEmpty"));
    column->addWidget(m_empty);
    m_rows = new WindowedColumn(KeyedRows::source(m_shown, [this](const KBRow& row) { return makeRow(row); }), 6);
    column->addWidget(m_rows);

    m_linkRow = new MemoryInputRow({QStringLiteral("Paste a link \u2014 docs, sheets, Notion, Drive\u2026"),
                                    QStringLiteral("Add link"), QStringLiteral("Adding\u2026"), Theme::surface, 30, 7});
    m_linkRow->field()->setObjectName(QStringLiteral("kbLink"));
    m_linkRow->button()->setObjectName(QStringLiteral("kbAddLink"));
    connect(m_linkRow, &MemoryInputRow::edited, this, [this](const QString& text) { m_model.setLinkDraft(text); });
    connect(m_linkRow, &MemoryInputRow::sent, this, &KnowledgeBaseTab::addLink);
    column->addLayout(m_linkRow);

    // Read from the member, because the parameter was moved from in the initializer list.
    m_drop = new MemoryFileDropZone(m_actions.importFiles);
    column->addWidget(m_drop);

    // Made before the handlers below and the first sync(), which call defer() on it. Its callback
    // is the full sync(), as the changes passed over in the meantime may concern any part.
    m_whenShown = new SyncWhenShown(*this, [this] { sync(); });
    connect(&m_model, &MemoryPanelModel::knowledgeDraftChanged, this, &KnowledgeBaseTab::syncDraft);
    const auto rows = [this] {
        if (m_whenShown->defer())
            return;
        syncQuery();
        showStats();
        syncRows();
    };
    connect(&m_model, &MemoryPanelModel::knowledgeChanged, this, rows);
    connect(&m_model, &MemoryPanelModel::knowledgeQueryChanged, this, rows);
    sync();
}

void KnowledgeBaseTab::addLink()
{
    // The returned value is not looked at here. The link row changes only when the model's signals
    // lead to syncDraft.
    auto adding = m_model.addLink();
}

void KnowledgeBaseTab::openRow(const KBRow& row)
{
    const KnowledgeSourceOpening::Outcome outcome = KnowledgeSourceOpening::decide(row, m_serviceBase);
    // A document goes to the openDocument callback and does nothing if none was given; any other
    // outcome is left to the model, together with the hub.
    if (const auto* document = std::get_if<MemoryDocSelection>(&outcome)) {
        if (m_actions.openDocument)
            m_actions.openDocument(*document);
        return;
    }
    m_model.openAddress(outcome, m_hub);
}

QList<QWidget*> KnowledgeBaseTab::rowViews() const
{
    return m_rows->liveWidgets();
}

QLineEdit* KnowledgeBaseTab::linkField() const
{
    return m_linkRow->field();
}

QAbstractButton* KnowledgeBaseTab::addLinkButton() const
{
    return m_linkRow->button();
}

QAbstractButton* KnowledgeBaseTab::removeButton(QWidget* rowView)
{
    return rowView ? rowView->findChild<QAbstractButton*>(QStringLiteral("kbRemove")) : nullptr;
}

void KnowledgeBaseTab::showStats()
{
    // The counters: a cell per kind, made again only when a count changed.
    QList<std::pair<QString, QString>> counts = m_model.kbStats();
    if (m_shownStats == counts)
        return;
    m_shownStats = std::move(counts);
    auto* stats = static_cast<QHBoxLayout*>(m_stats->layout());
    // Only direct children are listed: deleting a tile deletes its own children too, and a
    // recursive list would still hold pointers to them. Deleting at once also takes the old cells
    // out of the layout before the new ones are added.
    for (QWidget* cell : m_stats->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete cell;
    for (const auto& [value, label] : std::as_const(m_shownStats))
        stats->addWidget(new MemoryCounterTile(value, label, 8), 1);
}

void KnowledgeBaseTab::sync()
{
    if (m_whenShown->defer())
        return;
    showStats();
    syncQuery();
    syncDraft();
    syncRows();
}

void KnowledgeBaseTab::syncQuery()
{
    // Written only when different, since setText moves the cursor to the end and would disturb
    // typing in the middle of the text.
    if (m_search->text() != m_model.search())
        m_search->setText(m_model.search());
    for (MemoryPillButton* chip : m_chips) {
        const int kind = chip->property("kbKind").toInt();
        const std::optional<KBRow::RowType>& filter = m_model.filter();
        // Without a filter the chip marked -1 is selected; with one, the chip whose number equals
        // the filter's type.
        chip->setSelected(filter ? kind == int(*filter) : kind < 0);
    }
}

// The link's field and what its busy flag holds back: all a keystroke there changes.
void KnowledgeBaseTab::syncDraft()
{
    // The rows handler in the constructor does not come here, so a change of the busy flag shows
    // only with knowledgeDraftChanged or a full sync().
    const bool busy = m_model.kbBusy();
    m_linkRow->show(m_model.linkDraft(), busy, m_model.canAddLink());
    m_drop->setBusy(busy);
}

void KnowledgeBaseTab::syncRows()
{
    const QList<KBRow>& rows = m_model.visibleKbRows();
    // The flag forces the first pass: an empty list would equal a still empty m_shown, and the
    // placeholder's visibility would never be set.
    if (!m_rowsBuilt || rows != m_shown) {
        m_shown = rows;
        m_rowsBuilt = true;
        showRows();
    }
}

void KnowledgeBaseTab::showRows()
{
    m_rows->setRows(KeyedRows::identities(m_shown, [](const KBRow& row) { return row.id; }));
    // m_shown holds the rows the model reports as visible, so the placeholder also appears when
    // that list is empty because of the search or filter.
    m_empty->setVisible(m_shown.isEmpty());
}

QWidget* KnowledgeBaseTab::makeRow(const KBRow& row)
{
    const KnowledgeSourceRow::Look look{Theme::surface,
                                        Theme::accent,
                                        Theme::surfaceHi,
                                        row.status == QLatin1String("live") ? Theme::success : Theme::accent,
                                        false,
                                        QStringLiteral("kb")};
    // Stays empty for skills and tables, and the row is then made without a removal action.
    std::function<void()> remove;
    if (removable(row.type))
        remove = [this, row] {
            if (m_actions.askRemove)
                m_actions.askRemove(row);
        };
    QWidget* card = KnowledgeSourceRow::make({row.icon, row.name, KBRow::rawValue(row.type), row.meta, row.status, row.synced},
                                             look, [this, row] { openRow(row); }, std::move(remove), this);
    card->setProperty("kbRowId", row.id);
    return card;
}
