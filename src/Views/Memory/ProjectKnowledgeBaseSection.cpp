/*
 * Shows a project's sources as counters, a search field with a type filter, a windowed list of
 * rows and a line for adding links or files. Typing, choosing and clicking go to the model, and
 * its `changed` signal brings the state back through `sync`, which rewrites the widgets in place.
 * The list is handed over again only when the visible rows differ from `m_shown`; the remove
 * buttons are brought up to date on each pass that is not deferred.
 */
#include "Views/Memory/ProjectKnowledgeBaseSection.h"

#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "Views/Memory/KnowledgeSourceRow.h"
#include "Views/Memory/MemoryCardFrame.h"
#include "Views/Memory/MemoryCounterTile.h"
#include "Views/Memory/MemoryInputRow.h"
#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order is shared: tile i, `m_counters[i]` and entry i belong together, and the menu lists the
// types in the same order after "All".
const QList<std::pair<KBRow::RowType, QString>>& counted()
{
    static const QList<std::pair<KBRow::RowType, QString>> kinds{
        {KBRow::RowType::doc, QStringLiteral("documents")},
        {KBRow::RowType::table, QStringLiteral("tables")},
        {KBRow::RowType::note, QStringLiteral("notes")},
        {KBRow::RowType::link, QStringLiteral("links")},
    };
    return kinds;
}

// No type stands for no filter; `sync` uses the same text for the button, so it matches the chosen
// entry.
QString menuText(std::optional<KBRow::RowType> type)
{
    return type ? KBRow::rawValue(*type) + u's' : QStringLiteral("All");
}

} // namespace

ProjectKnowledgeBaseSection::ProjectKnowledgeBaseSection(ProjectMemoryPanelModel& model, std::function<void()> upload,
                                                         QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("projectKnowledgeBase"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* stats = new QHBoxLayout;
    stats->setSpacing(8);
    for (const auto& entry : counted()) {
        auto* tile = new MemoryCounterTile(QStringLiteral("0"), entry.second, 9);
        m_counters.append(tile->valueLabel());
        stats->addWidget(tile, 1);
    }
    column->addLayout(stats);

    auto* card = new MemoryCardFrame(Theme::surface, 14);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->setSpacing(10);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    QWidget* searchBox = nullptr;
    m_search = MemoryInputRow::boxedField(QStringLiteral("Search the project knowledge base\u2026"), Theme::bg, 30,
                                          searchBox);
    m_search->setObjectName(QStringLiteral("projectKbSearch"));
    // `textEdited` comes from typing alone, so the text `sync` sets does not go back to the model.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setSearch(text); });
    toolbar->addWidget(searchBox, 1);
    m_kind = new QToolButton;
    m_kind->setObjectName(QStringLiteral("projectKbKind"));
    m_kind->setPopupMode(QToolButton::InstantPopup);
    m_kind->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_kind->setAutoRaise(true);
    m_kind->setFont(AppFonts::inter(10.5, QFont::DemiBold));
    auto* menu = new QMenu(m_kind);
    // An empty choice first and then one per counted type: five entries in all.
    std::vector<std::optional<KBRow::RowType>> choices{std::nullopt};
    for (const auto& entry : counted())
        choices.emplace_back(entry.first);
    for (const std::optional<KBRow::RowType>& choice : choices) {
        // Copied into the action, as `choices` ends with the constructor.
        const std::optional<KBRow::RowType> type = choice;
        menu->addAction(menuText(type), this, [this, type] { m_model.setFilter(type); });
    }
    m_kind->setMenu(menu);
    toolbar->addWidget(m_kind);
    inside->addLayout(toolbar);

    m_empty = new MemoryPlaceholder(emptyText);
    m_empty->setObjectName(QStringLiteral("projectKbEmpty"));
    inside->addWidget(m_empty);
    m_rows = new WindowedColumn(KeyedRows::source(m_shown, [this](const ProjectKBRow& row) { return makeRow(row); }), 6);
    inside->addWidget(m_rows);
    inside->addWidget(new OrvDivider);

    // The busy text is empty, so the button says "Add source" even while a send runs.
    m_linkRow = new MemoryInputRow(
        {QStringLiteral("Paste a project source link\u2026"), QStringLiteral("Add source"), {}, Theme::bg, 30, 8});
    m_linkRow->field()->setObjectName(QStringLiteral("projectKbLink"));
    m_linkRow->button()->setObjectName(QStringLiteral("projectKbAdd"));
    connect(m_linkRow, &MemoryInputRow::edited, this, [this](const QString& text) { m_model.setLinkDraft(text); });
    connect(m_linkRow, &MemoryInputRow::sent, this, &ProjectKnowledgeBaseSection::addLink);
    m_upload = new CardButton(QStringLiteral("Upload files"), CardButton::Look::bordered, Theme::ink);
    m_upload->setObjectName(QStringLiteral("projectKbUpload"));
    // An empty `upload` leaves a button that does nothing when clicked.
    connect(m_upload, &QAbstractButton::clicked, this, [upload = std::move(upload)] {
        if (upload)
            upload();
    });
    m_linkRow->addWidget(m_upload);
    inside->addLayout(m_linkRow);
    column->addWidget(card);

    // Must exist before the first `sync`, which asks it whether to wait.
    m_whenShown = new SyncWhenShown(*this, [this] { sync(); });
    connect(&m_model, &ProjectMemoryPanelModel::changed, this, &ProjectKnowledgeBaseSection::sync);
    sync();
}

QLineEdit* ProjectKnowledgeBaseSection::linkField() const
{
    return m_linkRow->field();
}

QAbstractButton* ProjectKnowledgeBaseSection::addLinkButton() const
{
    return m_linkRow->button();
}

QLabel* ProjectKnowledgeBaseSection::placeholder() const
{
    return m_empty;
}

void ProjectKnowledgeBaseSection::addLink()
{
    auto adding = m_model.addLink();
}

QList<QWidget*> ProjectKnowledgeBaseSection::rowViews() const
{
    return m_rows->liveWidgets();
}

// Looks the button up by object name among the row's descendants. The result is null for a null
// view or a row without such a button, and both callers here test for that.
QAbstractButton* ProjectKnowledgeBaseSection::removeButton(QWidget* rowView)
{
    return rowView ? rowView->findChild<QAbstractButton*>(QStringLiteral("projectKbRemove")) : nullptr;
}

void ProjectKnowledgeBaseSection::sync()
{
    // A deferred call writes nothing; `m_whenShown` was given `sync` to run later.
    if (m_whenShown->defer())
        return;
    for (qsizetype i = 0; i < m_counters.size(); ++i)
        m_counters[i]->setText(QString::number(m_model.count(counted()[i].first)));
    // Writing the same text again would move the caret while the owner types.
    if (m_search->text() != m_model.search())
        m_search->setText(m_model.search());
    m_kind->setText(menuText(m_model.filter()));
    // The palette holds plain colours, so they are resolved from the theme again on each pass.
    QPalette kind = m_kind->palette();
    kind.setColor(QPalette::ButtonText, Theme::textSecondary.on(this));
    kind.setColor(QPalette::Button, Theme::surfaceHi.on(this));
    m_kind->setPalette(kind);
    m_linkRow->show(m_model.linkDraft(), m_model.busy(), m_model.canAddLink());
    m_upload->setEnabled(m_model.canUpload());

    const QList<ProjectKBRow> rows = m_model.visibleRows();
    // The first pass must go on even with no rows: an empty list equals the empty `m_shown`, and
    // without `m_built` `showRows` would be skipped and the placeholder's visibility left unset.
    if (!m_built || rows != m_shown) {
        // Set before `showRows`, which takes the identities and the placeholder's state from it.
        m_shown = rows;
        m_built = true;
        showRows();
    }
    // A removal waits for the memory to be read, like every change that saves it.
    for (QWidget* view : rowViews())
        if (QAbstractButton* remove = removeButton(view))
            remove->setEnabled(!m_model.busy() && m_model.memoryLoaded());
}

void ProjectKnowledgeBaseSection::showRows()
{
    // Made with the rows, off the main thread for a long list: handed over as they are.
    m_rows->setRowsInSlices(m_model.identities(m_shown));
    m_empty->setVisible(m_shown.isEmpty());
}

QWidget* ProjectKnowledgeBaseSection::makeRow(const ProjectKBRow& row)
{
    const bool table = row.type == KBRow::RowType::table;
    const KnowledgeSourceRow::Look look{Theme::bg,
                                        table ? Theme::success : Theme::ink,
                                        table ? Theme::successSurface : Theme::surfaceHi,
                                        Theme::success,
                                        true,
                                        QStringLiteral("projectKb")};
    // Stays empty for a row that cannot be removed.
    std::function<void()> remove;
    if (row.removable)
        remove = [this, row] { m_model.askRemove(row); };
    // The handlers hold copies of the row, since `m_shown` may be replaced while the card lives.
    QWidget* card = KnowledgeSourceRow::make({row.icon, row.name, KBRow::rawValue(row.type), row.meta, row.status, row.synced},
                                             look, [this, row] { m_model.open(row); }, std::move(remove), this);
    card->setProperty("rowId", row.id);
    // A card made after the loop in `sync` has run, such as on scrolling, would miss it, so a new
    // card sets its own state by the same test.
    if (QAbstractButton* button = removeButton(card))
        button->setEnabled(!m_model.busy() && m_model.memoryLoaded());
    return card;
}
