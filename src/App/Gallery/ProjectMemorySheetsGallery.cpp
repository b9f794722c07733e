// The sheets of a project's shared memory: a knowledge table wide and long enough to
// scroll both ways, the row editor with each kind of input (and a failed save), and one
// memory text shown in full.

#include "Gallery.h"
#include "GallerySamples.h"

#include "Models/Memory/ProjectTablePreviewResponse.h"
#include "Services/Memory/ProjectMemoryService.h"
#include "Services/Projects/ProjectService.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "ViewModels/Memory/ProjectTableRowModel.h"
#include "Views/Memory/ProjectMemoryTableSheet.h"
#include "Views/Memory/ProjectMemoryTextSheet.h"
#include "Views/Memory/ProjectTableRowSheet.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

using Column = ProjectKnowledgeTable::Column;

// Shows the memory sheets as parts of a page instead of as separate windows, each fed with sample
// data made here. The table sheets take their rows from a coroutine that returns a prepared reply,
// or wait on a client that never answers. The row editors and the text sheet get their content
// directly. Sheets take their models by reference, so the models are children of the page that
// holds the sheets. Every sheet has its window flags reset to Qt::Widget, which lets a layout or
// the gallery place it like any other widget.
QCoro::Task<ProjectTablePreviewResponse> answered(ProjectTablePreviewResponse reply)
{
    co_return reply;
}

// A stockists table of twelve columns and forty rows with every kind of cell.
ProjectTablePreviewResponse stockists()
{
    ProjectTablePreviewResponse reply;
    reply.table.id = QStringLiteral("tbl_stockists");
    reply.table.name = QStringLiteral("Stockists");
    const char* names[] = {"Shop", "City", "Mugs ordered", "Paid", "Contact", "Interests", "Margin",
                           "Last order", "Notes", "Region", "Rating", "Follow-up"};
    // The key of a column comes from its title: "Mugs ordered" becomes mugs_ordered, while
    // "Follow-up" becomes follow-up and keeps its hyphen. The cells below must use exactly these
    // keys. Region and Follow-up have no cell in any row, which gives two columns with missing
    // values.
    for (const char* name : names)
        reply.table.columns.append({QString::fromLatin1(name).toLower().replace(QLatin1Char(' '), QLatin1Char('_')),
                                    QString::fromLatin1(name), std::nullopt});
    // Both lists have six entries, the number the modulo below relies on. The city names contain
    // letters outside ASCII, hence fromUtf8 for the cells where the column titles use fromLatin1.
    const char* shops[] = {"Formverk", "Studio Norr", "Keramikhaus", "Lagerhaus", "Designtorget", "Nordic Nest"};
    const char* cities[] = {"Stockholm", "Umeå", "Hamburg", "Göteborg", "Malmö", "Oslo"};
    for (int i = 0; i < 40; ++i) {
        // The values follow from the row number, so the table is the same on every run.
        // Multiplying by 5 walks the cities backwards, which pairs row 1, Studio Norr, with Oslo.
        // Rows 3, 10, 17 and so on have a null order count; otherwise it is 12 plus 3 per row, so
        // row 39 has 129. The day wraps after 28 and stays valid for March: row 27 is the 28th and
        // row 28 the 1st again. Notes are long in every fourth row and empty in the rest.
        JSONObject cells{
            {QStringLiteral("shop"), QString::fromUtf8(shops[i % 6])},
            {QStringLiteral("city"), QString::fromUtf8(cities[(i * 5) % 6])},
            {QStringLiteral("mugs_ordered"), i % 7 == 3 ? JSONValue() : JSONValue(qint64(12 + i * 3))},
            {QStringLiteral("paid"), i % 3 == 0},
            {QStringLiteral("contact"), JSONObject{{QStringLiteral("name"), "Elin Berg"}}},
            {QStringLiteral("interests"), JSONValue::Array{"mugs", "bowls"}},
            {QStringLiteral("margin"), 0.25 + i / 100.0},
            {QStringLiteral("last_order"), QStringLiteral("2025-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("notes"), i % 4 == 1 ? JSONValue("Wants the spring glazes before the fair and asks for a "
                                                             "wholesale price list with shipping to the shop")
                                                 : JSONValue("")},
            {QStringLiteral("rating"), qint64(3 + i % 3)},
        };
        reply.rows.append({QStringLiteral("row_%1").arg(i), cells});
    }
    // The total is above the limit, so the reply describes a table larger than one read returns.
    reply.total = 312;
    reply.limit = 200;
    return reply;
}

// The owner should be the page the sheet is placed in, as it becomes the parent of the model that
// the sheet refers to.
ProjectMemoryTableSheet* tableSheet(QWidget* owner, bool answers)
{
    // Built in both cases, because the model is given the table's name and columns up front;
    // without an answer just the rows are missing.
    const ProjectTablePreviewResponse reply = stockists();
    // Without an answer of its own, the sheet waits on a request that never comes back.
    APIClient* api = answers ? GallerySamples::unansweredClient(owner) : GallerySamples::waitingClient(owner);
    // Stays empty for the waiting sheet. The lambda for the other one holds its own copy of the
    // reply, since it is called after this function has returned.
    ProjectMemoryTableModel::ReadRows read;
    if (answers)
        read = [reply](QString, QString, CancellationToken) { return answered(reply); };
    auto* model = new ProjectMemoryTableModel({ProjectMemoryService(*api), read}, QStringLiteral("ceramics-webshop"),
                                              reply.table, owner);
    auto* sheet = new ProjectMemoryTableSheet(*model);
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

QWidget* tables()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    // The one pixel between the sheets shows the page behind them as a dividing line. Equal
    // stretch factors share out the remaining width, about 749 each at 1500.
    row->setSpacing(1);
    row->addWidget(tableSheet(page, true), 1);
    row->addWidget(tableSheet(page, false), 1); // the first read on its way
    return page;
}

QWidget* rowEditors()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    APIClient* api = GallerySamples::unansweredClient(page);
    // The first three columns name their type: text, number and checkbox. Contact has no type, and
    // Follow-up has neither type nor id.
    const QList<Column> columns{{QStringLiteral("shop"), QStringLiteral("Shop"), QStringLiteral("text")},
                                {QStringLiteral("mugs"), QStringLiteral("Mugs ordered"), QStringLiteral("number")},
                                {QStringLiteral("paid"), QStringLiteral("Paid"), QStringLiteral("checkbox")},
                                {QStringLiteral("contact"), QStringLiteral("Contact"), std::nullopt},
                                {std::nullopt, QStringLiteral("Follow-up"), std::nullopt}};
    // Cells are keyed by column id, and by title where a column has none, as with "Follow-up".
    // Contact holds an object, a value that is not plain text.
    const ProjectTablePreviewRow stored{QStringLiteral("row_1a"),
                                        {{QStringLiteral("shop"), "Formverk"},
                                         {QStringLiteral("mugs"), 24},
                                         {QStringLiteral("paid"), true},
                                         {QStringLiteral("contact"), JSONObject{{QStringLiteral("name"), "Elin Berg"}}},
                                         {QStringLiteral("Follow-up"), "Call in May"}}};
    // Makes one editor with a model of its own. Passing a row edits it, passing nullopt gives the
    // form without a stored row. The row is taken by value, so moving it into the model leaves
    // stored intact for the third editor.
    const auto sheet = [&](std::optional<ProjectTablePreviewRow> edited, const QString& failure) {
        auto* model = new ProjectTableRowModel({ProjectMemoryService(*api)}, QStringLiteral("ceramics-webshop"),
                                               QStringLiteral("tbl_stockists"), columns, std::move(edited), page);
        auto* view = new ProjectTableRowSheet(*model);
        view->setWindowFlags(Qt::Widget);
        // No save is made here: the message is put into the label directly, and the label has to
        // be shown as well.
        if (!failure.isEmpty()) {
            // What a refused save leaves on screen.
            view->errorLabel()->setText(failure);
            view->errorLabel()->show();
        }
        return view;
    };
    row->addWidget(sheet(stored, {}));
    row->addWidget(sheet(std::nullopt, {}));
    row->addWidget(sheet(stored, QStringLiteral("The value for mugs does not fit its column.")));
    return page;
}

// The sample text covers a heading, a list with bold text and a link, a paragraph long enough to
// wrap, and a line indented by four spaces, which Markdown treats as a code block.
QWidget* textSheet()
{
    auto* sheet = new ProjectMemoryTextSheet(
        {QStringLiteral("doc:decisions_md"), QStringLiteral("Decisions"), QStringLiteral("Project context"),
         QStringLiteral("# Pricing\n\n- **Mugs** at 24 EUR, [wholesale](https://example.com) at 14 EUR.\n"
                        "- Free shipping above 60 EUR within the EU.\n\n"
                        "Every glaze batch is photographed in daylight before it goes on the shop, and the photographs "
                        "go to the materials of the project so that every participant finds them.\n\n"
                        "    Indented lines stay as they are written.")});
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

// The three registrations here pass no number after the function and so rely on the default for
// it.
const Gallery::Registration memoryTableSheet{QStringLiteral("project-memory-table-sheet"), {1500, 640}, [] { return tables(); }};
const Gallery::Registration memoryRowEditor{QStringLiteral("project-memory-row-editor"), {1400, 560}, [] { return rowEditors(); }};
const Gallery::Registration memoryTextSheet{QStringLiteral("project-memory-text-sheet"), {640, 460}, [] { return textSheet(); }};

} // namespace
