// An employee's memory panel on the stand-in's seeded data: the knowledge-base tab as the
// panel opens, with a file hovering over the drop zone, and on the memories tab; and one
// knowledge-base note open in the document sheet.

#include "App/Shell/MemoryWiring.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "Net/Http/APIClient.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Memory/KnowledgeBaseTab.h"
#include "Views/Memory/MemoryDocSheet.h"
#include "Views/Memory/MemoryFileDropZone.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

QString miloId()
{
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray())
        if (value.toObject().value(QLatin1String("name")).toString() == QLatin1String("Milo"))
            return value.toObject().value(QLatin1String("id")).toString();
    return {};
}

// Without a tab the model is left on the one it starts with, which is how the panel opens. A given
// tab is set before the view is built, so the view starts on it. The view then holds the shared
// model, and callers reach it through `model()`.
MemoryPanelView* panel(std::optional<MemoryPanelModel::Tab> tab = std::nullopt)
{
    APIClient& api = GalleryStandIn::client();
    auto model = std::make_shared<MemoryPanelModel>(miloId(), QStringLiteral("Milo"), memoryPanelServices(api));
    if (tab)
        model->setTab(*tab);
    auto* view = new MemoryPanelView(std::move(model), nullptr, api.baseURL());
    view->setFixedSize(560, 660);
    return view;
}

// The alignment keeps the content at its own size in the top left corner; without it the layout
// would hand the content the whole cell.
QWidget* captioned(const QString& title, QWidget* content)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(title, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    column->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    return box;
}

QWidget* panels()
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    row->addWidget(captioned(QStringLiteral("Knowledge base"), panel()));
    MemoryPanelView* hovered = panel();
    // The links alone, so that the drop zone shows under them.
    hovered->model().setFilter(KBRow::RowType::link);
    row->addWidget(captioned(QStringLiteral("A file over the drop zone"), hovered));
    MemoryFileDropZone* zone = hovered->knowledgeBaseTab()->dropZone();
    // A drag event only points at its data and never frees it. As a child of the zone the data
    // stays valid for as long as the zone might look at it, and is deleted with it.
    auto* data = new QMimeData;
    data->setParent(zone);
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/owner/pricing.md"))});
    // Sent straight to the zone, with no real drag behind it. No leave or drop event follows, so
    // the zone stays in its hovering look. The point (8, 8) is in the zone's own coordinates.
    QDragEnterEvent enter(QPoint(8, 8), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    row->addWidget(captioned(QStringLiteral("Memories"), panel(MemoryPanelModel::Tab::memories)));
    row->addStretch(1);
    return page;
}

QWidget* docSheet()
{
    auto* sheet = new MemoryDocSheet(
        {QStringLiteral("kb-note-n1"), QStringLiteral("Wholesale price sheet"), QStringLiteral("\U0001F4DD"),
         QStringLiteral("Note \u00b7 Mar 3"),
         QStringLiteral("# Wholesale\n\n- **Mugs** at 14 EUR from 24 units.\n- Bowls at 19 EUR.\n\n"
                        "Shipping is free above 300 EUR within the EU; outside it we quote per order, and every "
                        "quote names the carrier and the delivery week."),
         QStringLiteral("Wholesale-price-sheet.md")});
    // Clears the window flags a dialog carries, so the sheet can be shown as an ordinary widget.
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

// Three panels of 560, two gaps of 24 and two margins of 24 take 1776 of the 1800.
const Gallery::Registration memoryPanels{QStringLiteral("memory-panel"), {1800, 740}, [] { return panels(); }, 1500};
const Gallery::Registration memoryDocSheet{QStringLiteral("memory-doc-sheet"), {640, 560}, [] { return docSheet(); }};

} // namespace
