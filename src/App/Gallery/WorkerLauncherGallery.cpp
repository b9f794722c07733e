// The worker launcher popover in every state of its list area: the user's workers from
// the stand-in (one of them starting), loading, a failed first load with its retry, no
// workers; the marketplace's first page from the stand-in with "Load more", loading, a
// failed first page, no workflows, and an add under way with "Yours" and "Added".

#include "App/Shell/WorkersWiring.h"
#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "Net/Http/APIClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerLauncherPanel.h"

#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using Preview = WorkerLauncherModel::Preview;

class Page : public QWidget {
public:
    Page() = default;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::surfaceHi.on(this)); }
};

// The body keeps its own size at the top left, and the stretch under it takes whatever height the
// grid cell has to spare.
QWidget* captioned(const QString& title, QWidget* body)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(title, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    column->addWidget(body, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    return box;
}

// A launcher on `api`, starting from `preview`; when shown it loads what the preview
// leaves unloaded.
QWidget* panel(QObject* owner, APIClient& api, const Preview& preview)
{
    // Each panel has its own hub and model, so a notice or a load in one does not show up in its
    // neighbours. Both belong to `owner`, which must live as long as the panel, since the panel
    // refers to the model.
    auto* hub = new NotificationHub(owner);
    // Both callbacks answer with no value, so the launcher gets nothing from them to work with.
    auto* model = new WorkerLauncherModel([] { return std::optional<QString>(); },
                                          [] { return std::optional<QString>(); }, workerLauncherServices(api, hub), owner);
    model->showPreview(preview);
    return new WorkerLauncherPanel(*model, {}, {}, {});
}

// A client on an address nothing answers: its loads fail at once.
WorkerLauncherRow row(const char* id, const char* name, const char* meta)
{
    // The name and the meta line are read as UTF-8 because they may hold characters such as the
    // middle dot; the id is read as Latin-1 and should stay plain ASCII. The initial is worked out
    // by the model from the name as given, and " ava digest" passes its leading space along to
    // test that.
    const QString n = QString::fromUtf8(name);
    return {QString::fromLatin1(id), n, QString::fromUtf8(meta), WorkerLauncherModel::initialOf(n)};
}

WorkflowMarketplaceItem item(const char* id, const char* name, const char* description, const char* handle)
{
    WorkflowMarketplaceItem i;
    i.id = QString::fromLatin1(id);
    i.name = QString::fromUtf8(name);
    // A null description or handle leaves the field at its default, which gives rows without that
    // text: "m1" has no description and "m2" no handle.
    if (description)
        i.description = QString::fromUtf8(description);
    if (handle)
        i.creatorHandle = QString::fromUtf8(handle);
    i.playbookStepsCount = 3;
    i.toolsCount = 1;
    i.installsCount = 12;
    return i;
}

QWidget* grid(const QList<std::pair<QString, QWidget*>>& panels)
{
    auto* page = new Page;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(18);
    // Three panels to a row, so the fifth, at index 4, lands in row 1, column 1.
    for (int i = 0; i < panels.size(); ++i)
        layout->addWidget(captioned(panels.at(i).first, panels.at(i).second), i / 3, i % 3);
    return page;
}

QWidget* workers()
{
    // The panels need an owner for their models before the page exists, so a bare object stands in
    // and is attached to the page at the end.
    auto* owner = new QObject;
    APIClient* dead = GallerySamples::unansweredClient(owner);
    Preview busy;
    // Marked as loaded, so the panel shows these rows and does not ask the client that never
    // answers.
    busy.loaded = true;
    busy.rows = {row("w1", "Invoice chaser", "Worker \u00b7 3 steps \u00b7 Scheduled"),
                 row("w2", "Lead enricher", "Worker \u00b7 1 step"), row("w3", " ava digest", "Worker \u00b7 2 steps")};
    // Must equal the id of one of the rows above, here the second, for that row to show as
    // starting.
    busy.busyId = QStringLiteral("w2");
    Preview loading;
    loading.workersLoading = true;
    Preview empty;
    empty.loaded = true;
    empty.notice = QStringLiteral("Lead enricher was deleted.");
    QList<std::pair<QString, QWidget*>> panels{
        {QStringLiteral("Workers (stand-in)"), panel(owner, GalleryStandIn::client(), Preview())},
        {QStringLiteral("One starting"), panel(owner, *dead, busy)},
        {QStringLiteral("Loading"), panel(owner, *dead, loading)},
        {QStringLiteral("First load failed"), panel(owner, *dead, Preview())},
        {QStringLiteral("No workers, after a delete"), panel(owner, *dead, empty)},
    };
    QWidget* page = grid(panels);
    // Ties the models' lifetime to the page. It comes after grid(), so the owner stands behind the
    // panels in the page's child list, the order in which QObject deletes children, and the panels
    // go before the models they refer to.
    owner->setParent(page);
    return page;
}

QWidget* marketplace()
{
    auto* owner = new QObject;
    APIClient* dead = GallerySamples::unansweredClient(owner);
    // The workers count as loaded but the marketplace does not, so a panel starting from this
    // fetches the first marketplace page when shown. The copies below each change only what sets
    // them apart.
    Preview first;
    first.loaded = true;
    first.mode = WorkerLauncherMode::Marketplace;
    Preview loading = first;
    loading.marketplaceLoading = true;
    Preview empty = first;
    empty.marketplaceLoaded = true;
    Preview adding = first;
    adding.marketplaceLoaded = true;
    WorkflowMarketplaceItem owned = item("m1", "Stand-up notes", nullptr, "@opsdesk");
    // This flag gives the row its "Yours"; the installed id on the next item gives "Added".
    owned.owned = true;
    WorkflowMarketplaceItem added = item("m2", "Invoice chaser", "Finds overdue invoices and drafts a reminder.", nullptr);
    added.installedAgentId = QStringLiteral("copy");
    adding.marketplaceRows = {owned, added,
                              item("m3", "Review radar", "Watches new product reviews and flags the urgent ones.", "mira"),
                              item("m4", "Meeting prep", "Builds a one-page brief for each meeting.", "jun")};
    // The add under way is on "m3" while the error notice speaks of "m4", so one panel shows both
    // a running and a failed add.
    adding.busyId = QStringLiteral("m3");
    adding.notice = QStringLiteral("Could not add Meeting prep \u2014 The workflow is no longer published.");
    adding.noticeIsError = true;
    QList<std::pair<QString, QWidget*>> panels{
        {QStringLiteral("First page (stand-in)"), panel(owner, GalleryStandIn::client(), first)},
        {QStringLiteral("Adding, with a failed add"), panel(owner, *dead, adding)},
        {QStringLiteral("Loading"), panel(owner, *dead, loading)},
        {QStringLiteral("First page failed"), panel(owner, *dead, first)},
        {QStringLiteral("No workflows"), panel(owner, *dead, empty)},
    };
    QWidget* page = grid(panels);
    // Attached after the panels for the same reason as in workers().
    owner->setParent(page);
    return page;
}

const Gallery::Registration launcherWorkers{QStringLiteral("chat-tool-launcher-workers"), {1460, 900},
                                            [] { return workers(); }, 800};
const Gallery::Registration launcherMarketplace{QStringLiteral("chat-tool-launcher-marketplace"), {1460, 900},
                                                [] { return marketplace(); }, 800};

} // namespace
