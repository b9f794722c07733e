// The storefront of ready-made employees: the first load on its way, the storefront with the
// update pill, a filter that matches nobody, a failed first load with "Retry", signed out; the
// cards ready, under the pointer and coming soon; the hire sheet's first step (for a team, with
// a playbook longer than it shows) and second, a hire on its way, and a refused hire.

#include "App/Shell/MarketplaceWiring.h"
#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/MarketplaceUpdatePill.h"
#include "LocalServer.h"
#include "Models/Marketplace/MarketplaceWorker.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Marketplace/MarketplaceEnvironment.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "Views/Marketplace/HireOnboardingSheet.h"
#include "Views/Marketplace/MarketplaceEmployeeCard.h"
#include "Views/Marketplace/MarketplaceView.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/Theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTimer>

namespace {

constexpr QSize pageSize{1280, 900};

// Takes the sidebar preference from the stored shell preferences, so the environment is not built
// from the client alone.
MarketplaceEnvironment environmentOn(APIClient& api)
{
    return MarketplaceEnvironment::on(marketplaceServices(api), ShellPreferences::sidebarCollapsed());
}

MarketplaceView* page(APIClient& api)
{
    return new MarketplaceView(environmentOn(api), {}, std::nullopt, std::nullopt, MarketplaceUpdatePill::make);
}

// The storefront's seeded records, read as the service sends them.
MarketplaceWorker seeded(const QString& id)
{
    // The path is put together at compile time from the source directory, so the source tree has
    // to be there at run time. A file that can't be opened or parsed gives an empty array, the
    // loop finds nothing, and the run ends at `qFatal` just as for an unknown id.
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/localservice/seed-marketplace.json"));
    file.open(QIODevice::ReadOnly);
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).object().value(u"agents").toArray())
        if (value.toObject().value(u"id").toString() == id)
            return MarketplaceWorker::fromJson(value);
    // `qFatal` does not return, which is why no value follows it. A renamed seed id therefore
    // stops the gallery at once and does not show an empty card.
    qFatal("no such storefront employee");
}

// A badge that knows of version 2.4.1, standing in for the application's while `holder` lives.
void knowAnUpdate(QObject* holder)
{
    UpdateBadgeModel::Options options;
    options.feedURL = QUrl(QStringLiteral("http://127.0.0.1:9/feed.xml"));
    // The build here must stay below the one in the feed text: 1 against 42 makes the feed's
    // version the newer one.
    options.localBuild = 1;
    // Answers with a fixed feed text whatever URL it is given, so the version shown does not
    // depend on a network.
    options.loadFeed = [](QUrl, CancellationToken) -> QCoro::Task<QByteArray> {
        co_return QByteArrayLiteral("<rss xmlns:orvane=\"urn:orvane\"><orvane:build>42</orvane:build>"
                                    "<orvane:displayVersion>2.4.1</orvane:displayVersion></rss>");
    };
    auto* badge = new UpdateBadgeModel(options, holder);
    auto checking = badge->refresh(true);
    UpdateBadgeModel::setApplication(badge);
    // `destroyed` is emitted before a `QObject` deletes its children, and the badge is a child of
    // `holder`. The application's pointer is thus cleared while the badge still exists and never
    // points at a deleted one.
    QObject::connect(holder, &QObject::destroyed, [] { UpdateBadgeModel::setApplication(nullptr); });
}

// A storefront whose summary fails.
APIClient& failingStorefront()
{
    // The static local runs its initialiser once, on the first call, so the server starts only if
    // a scene asks for it. Server and client are never deleted, which keeps the returned reference
    // valid for the rest of the run.
    static APIClient* const client = [] {
        auto* server = new LocalServer;
        // The answer is scripted before the server starts, so no request can arrive ahead of it.
        server->script("GET", "/api/v2/marketplace",
                       {503, R"({"error": "The storefront is being restocked. Try again in a minute."})"});
        server->start();
        return new APIClient(QUrl(QString::fromStdString(server->baseURL())),
                             QDir::temp().filePath(QStringLiteral("orvane-gallery-storefront-cookies")));
    }();
    return *client;
}

// The page colour under a sheet drawn in its middle, a scrim over it.
class Stage : public QWidget {
public:
    explicit Stage(QWidget* content)
    {
        // Replaces the window flags along with the parent. With `Qt::Widget` the content becomes
        // an ordinary child that is drawn inside the stage; otherwise a dialog would keep its
        // window flags and open as a window of its own.
        content->setParent(this, Qt::Widget);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(content, 0, Qt::AlignCenter);
    }

protected:
    // A parent paints before its children, so the scrim darkens the page colour but not the sheet.
    // At 0.18 black, a channel of 250 becomes about 205 (250 × 0.82).
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::bg.on(this));
        QColor scrim(Qt::black);
        scrim.setAlphaF(0.18);
        painter.fillRect(rect(), scrim);
    }
};

// Makes a sheet on its first step, with a model of its own. Both callbacks do nothing, so whatever
// the sheet reports leaves the scene as it is. Callers reach the model through the sheet to move
// it further.
HireOnboardingSheet* sheet(APIClient& api, const QString& id, std::optional<HireTarget> team = {})
{
    auto model = environmentOn(api).hire(seeded(id), std::move(team), std::nullopt);
    return new HireOnboardingSheet(std::move(model), [](const QString&) {}, [](const QString&, const QString&) {});
}

// The lambda is called on the spot, and the constant exists only to have that happen during static
// initialisation. The registrations inside are temporaries that end with their statement, so
// registering has to be complete when the constructor returns.
const bool registered = [] {
    Gallery::Registration(QStringLiteral("marketplace-loading"), pageSize, [] {
        // The waiting client needs an owner before the view exists, since the view is built on
        // that client. The owner becomes the view's child afterwards and goes away with it.
        auto* owner = new QObject;
        MarketplaceView* view = page(*GallerySamples::waitingClient(owner));
        owner->setParent(view);
        return view;
    });
    Gallery::Registration(QStringLiteral("marketplace-storefront"), pageSize, [] {
        auto* holder = new QObject;
        knowAnUpdate(holder); // before the page, which follows the application's badge from its start
        MarketplaceView* view = page(GalleryStandIn::client());
        holder->setParent(view);
        return view;
    }, 900);
    Gallery::Registration(QStringLiteral("marketplace-filtered-empty"), pageSize, [] {
        MarketplaceView* view = page(GalleryStandIn::client());
        // The filter can only be applied once there are workers, so it waits for the signal and
        // passes over one raised while the list is empty. `view` as the context object ends the
        // connection with the view.
        QObject::connect(&view->model(), &MarketplaceViewModel::workersChanged, view, [view] {
            if (!view->model().workers().isEmpty())
                view->model().setFilter(QStringLiteral("Bebo"));
        });
        return view;
    }, 900);
    Gallery::Registration(QStringLiteral("marketplace-failed"), pageSize, [] { return page(failingStorefront()); }, 600);
    Gallery::Registration(QStringLiteral("marketplace-signed-out"), pageSize,
                          [] { return page(GalleryStandIn::clientFor(QString())); }, 600);

    Gallery::Registration(QStringLiteral("marketplace-cards"), {1160, 520}, [] {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(32, 32, 32, 32);
        layout->setSpacing(18);
        auto* ready = new MarketplaceEmployeeCard(seeded(QStringLiteral("mk-maps")), true, {}, row);
        auto* hovered = new MarketplaceEmployeeCard(seeded(QStringLiteral("mk-ads")), true, {}, row);
        auto* soon = new MarketplaceEmployeeCard(seeded(QStringLiteral("mk-meta")), false, {}, row);
        for (MarketplaceEmployeeCard* card : {ready, hovered, soon})
            layout->addWidget(card, 1, Qt::AlignTop);
        // The zero timer runs from the event loop, after this function has returned the row. The
        // event is made up because no real pointer is over the card; `sendEvent` delivers it at
        // once and does not take ownership, so it may live on the stack. With `hovered` as
        // context, the call is dropped if the card is gone.
        QTimer::singleShot(0, hovered, [hovered] {
            QEnterEvent enter(QPointF(40, 40), QPointF(40, 40), QPointF(40, 40));
            QCoreApplication::sendEvent(hovered, &enter);
        });
        // A plain `QWidget` fills itself with the palette's `Window` colour only when this is on.
        // The theme colour is read once here, while the row is built.
        row->setAutoFillBackground(true);
        QPalette look = row->palette();
        look.setColor(QPalette::Window, Theme::bg.current());
        row->setPalette(look);
        return row;
    }, 400);

    Gallery::Registration(QStringLiteral("hire-sheet-intro"), {720, 760}, [] {
        return new Stage(sheet(GalleryStandIn::client(), QStringLiteral("mk-maps"),
                               HireTarget{QStringLiteral("growth"), QStringLiteral("Growth")}));
    }, 800);
    Gallery::Registration(QStringLiteral("hire-sheet-goal"), {720, 760}, [] {
        HireOnboardingSheet* dialog = sheet(GalleryStandIn::client(), QStringLiteral("mk-maps"));
        // The second step has to be reached and given a goal through the model, as the buttons are
        // not pressed. Index 1 is the second suggestion; `value` gives an empty one if there are
        // fewer.
        dialog->model().next();
        dialog->model().setGoal(dialog->model().suggestions().value(1));
        return new Stage(dialog);
    }, 400);
    Gallery::Registration(QStringLiteral("hire-sheet-hiring"), {720, 760}, [] {
        auto* owner = new QObject;
        HireOnboardingSheet* dialog = sheet(*GallerySamples::waitingClient(owner), QStringLiteral("mk-ads"));
        dialog->model().next();
        dialog->model().setGoal(QStringLiteral("Cut the cost per lead by a fifth this month"));
        // Comes after the goal is set, and on a client that keeps waiting, so the sheet stays in
        // its busy state.
        dialog->model().hire({}, {});
        auto* stage = new Stage(dialog);
        owner->setParent(stage);
        return stage;
    }, 400);
    Gallery::Registration(QStringLiteral("hire-sheet-error"), {720, 760}, [] {
        HireOnboardingSheet* dialog = sheet(GalleryStandIn::client(), QStringLiteral("mk-shopify"));
        dialog->model().hire({}, {});
        return new Stage(dialog);
    }, 800);
    return true;
}();

} // namespace
