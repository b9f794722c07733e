// The settings window's employee pages over the gallery's stand-in: the frame signed out,
// while the employee list loads, and with no employee and the list's failure under it; the
// form's building blocks in their states; Audit with runs, empty and failed; Recordings with
// calls and empty; Guardrails without a mandate, enforced with email and sms, frozen, with a
// permission on its way, with a failed load, and narrow with its chips wrapped; Identity with
// a preset voice, with a custom voice, with a sample the voice service refused, and with a
// failed load that leaves its writing controls disabled; Apps with Ada's accounts, payouts,
// connectors and keys, for a first employee of an account with nothing connected yet, while
// it loads, and with its two key sheets open (a login, an API key).

#include "Gallery.h"
#include "GallerySheetStage.h"
#include "GalleryStandIn.h"

#include "App/Shell/SettingsWiring.h"
#include "Models/Settings/PermissionGroup.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Settings/AppsSettingsModel.h"
#include "ViewModels/Settings/AuditSettingsModel.h"
#include "ViewModels/Settings/GuardrailsSettingsModel.h"
#include "ViewModels/Settings/IdentitySettingsModel.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"
#include "ViewModels/Settings/SettingsAgentContext.h"
#include "Views/Settings/AppsBody.h"
#include "Views/Settings/AppsSettingsView.h"
#include "Views/Settings/AuditBody.h"
#include "Views/Settings/AuditSettingsView.h"
#include "Views/Settings/GuardrailsBody.h"
#include "Views/Settings/GuardrailsSettingsView.h"
#include "Views/Settings/IdentityBody.h"
#include "Views/Settings/IdentitySettingsView.h"
#include "Views/Settings/KeyEntrySheet.h"
#include "Views/Settings/RecordingsSettingsView.h"
#include "Views/Settings/SettingsField.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsPrimaryButton.h"
#include "Views/Settings/SettingsScaffold.h"
#include "Views/Settings/SettingsStatusLine.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"

#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QTcpServer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int height = 900;
// The guardrails page down to its kill switch, the identity page down to its company profile.
constexpr int guardrailsHeight = 1120;
constexpr int settle = 1500;
// The apps page down to the end of its API catalogue, Ada's and a first employee's.
constexpr int appsHeight = 2500;
constexpr int appsShortHeight = 1300;
constexpr int sheetHeight = 420;

QString seededId(const QString& name)
{
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray())
        if (value.toObject().value(QLatin1String("name")).toString() == name)
            return value.toObject().value(QLatin1String("id")).toString();
    return {};
}

Agent seeded(const QString& name)
{
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray())
        if (value.toObject().value(QLatin1String("name")).toString() == name)
            return Agent::fromJson(value.toObject());
    return {};
}

// A client of a loopback port where nothing answers: every request fails at once.
APIClient& unreachable()
{
    static APIClient* client = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return new APIClient(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)),
                             QDir::temp().filePath(QStringLiteral("orvane-gallery-unreachable-cookies")));
    }();
    return *client;
}

// A client of a loopback port that takes requests and never answers: every request waits.
APIClient& silent()
{
    static APIClient* client = [] {
        auto* server = new QTcpServer;
        server->listen(QHostAddress::LocalHost);
        return new APIClient(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort())),
                             QDir::temp().filePath(QStringLiteral("orvane-gallery-silent-cookies")));
    }();
    return *client;
}

// The window's employee list over `api`, the named employee picked, loading.
SettingsAgentContext* context(APIClient& api, QObject* owner, const QString& name = {})
{
    auto* ctx = new SettingsAgentContext(settingsAgentServices(api), owner);
    if (!name.isEmpty())
        ctx->setSelectedId(seededId(name));
    auto loading = ctx->load();
    return ctx;
}

template <class View>
QWidget* owned(View* view, QObject* owner)
{
    owner->setParent(view);
    return view;
}

QWidget* frame(APIClient& api)
{
    auto* owner = new QObject;
    auto* ctx = context(api, owner);
    return owned(new AuditSettingsView(
                     *ctx, [] { return new AuditSettingsModel(auditSettingsServices(GalleryStandIn::client())); }),
                 owner);
}

QWidget* audit(const QString& name)
{
    auto* owner = new QObject;
    auto* ctx = context(GalleryStandIn::client(), owner, name);
    return owned(new AuditSettingsView(
                     *ctx, [] { return new AuditSettingsModel(auditSettingsServices(GalleryStandIn::client())); }),
                 owner);
}

// Ada picked, her runs failing to load.
QWidget* auditFailed()
{
    auto* page = new SettingsScaffold(AuditSettingsView::title, AuditSettingsView::subtitle);
    auto* body = new AuditBody(new AuditSettingsModel(auditSettingsServices(unreachable())));
    page->addContent(body);
    body->showAgent(seeded(QStringLiteral("Ada")));
    return page;
}

QWidget* recordings(const QString& name)
{
    auto* owner = new QObject;
    auto* ctx = context(GalleryStandIn::client(), owner, name);
    return owned(
        new RecordingsSettingsView(
            *ctx, [] { return new RecordingsSettingsModel(recordingsSettingsServices(GalleryStandIn::client())); }),
        owner);
}

QWidget* guardrails(const QString& name, APIClient& pageApi)
{
    auto* owner = new QObject;
    auto* ctx = context(GalleryStandIn::client(), owner, name);
    APIClient* api = &pageApi;
    return owned(new GuardrailsSettingsView(
                     *ctx, [api] { return new GuardrailsSettingsModel(guardrailsSettingsServices(*api)); }),
                 owner);
}

// nora-growth granted media, the change still on its way: its row shows the spinner.
QWidget* guardrailsChanging()
{
    const QString name = QStringLiteral("nora-growth");
    GalleryStandIn::holdChangesOf(seededId(name));
    auto* view = static_cast<GuardrailsSettingsView*>(guardrails(name, GalleryStandIn::client()));
    auto* poll = new QTimer(view);
    QObject::connect(poll, &QTimer::timeout, view, [view, poll] {
        GuardrailsBody* body = view->guardrailsBody();
        if (!body || !body->model().isLoaded())
            return;
        poll->stop();
        for (const PermissionGroup& group : PermissionGroup::catalog())
            if (group.id == QLatin1String("media"))
                auto granting = body->model().toggle(group);
    });
    poll->start(20);
    return view;
}

// The identity page over `pageApi`; no sample is played aloud in the gallery.
IdentitySettingsView* identity(const QString& name, APIClient& pageApi)
{
    auto* owner = new QObject;
    auto* ctx = context(GalleryStandIn::client(), owner, name);
    APIClient* api = &pageApi;
    auto* view = new IdentitySettingsView(*ctx, [api] {
        return new IdentitySettingsModel(
            IdentitySettingsModel::Services{AgentService(*api), CompanyProfileService(*api), VoiceService(*api),
                                            [] { return std::unique_ptr<SamplePlayback>(); }});
    });
    owner->setParent(view);
    return view;
}

// otto-content's voice is gone from the voice library: its sample is refused.
QWidget* identitySampleRefused()
{
    IdentitySettingsView* view = identity(QStringLiteral("otto-content"), GalleryStandIn::client());
    auto* poll = new QTimer(view);
    QObject::connect(poll, &QTimer::timeout, view, [view, poll] {
        IdentityBody* body = view->identityBody();
        if (!body || !body->model().isLoaded())
            return;
        poll->stop();
        auto previewing = body->model().previewVoice();
    });
    poll->start(20);
    return view;
}

// The apps page of the named employee of the account `frameApi` signs in to (the first
// employee without a name), its model over `pageApi`.
AppsSettingsView* apps(APIClient& frameApi, APIClient& pageApi, const QString& name = {})
{
    auto* owner = new QObject;
    auto* ctx = context(frameApi, owner, name);
    APIClient* api = &pageApi;
    auto* view = new AppsSettingsView(*ctx, [api] { return new AppsSettingsModel(appsSettingsServices(*api)); });
    owner->setParent(view);
    return view;
}

// The sheet a row of Ada's apps page opens, over the page's colour: the login of WooCommerce,
// or the key of OpenWeather, typed in.
QWidget* appsSheet(bool login)
{
    const auto save = [](QString) -> QCoro::Task<void> { co_return; };
    const auto saveBasic = [](QString, QString) -> QCoro::Task<void> { co_return; };
    KeyEntrySheet* sheet = nullptr;
    if (login) {
        Connector woo;
        woo.name = QStringLiteral("WooCommerce");
        woo.nangoAuthType = QStringLiteral("BASIC");
        sheet = new KeyEntrySheet(AppsBody::connectorSheetTitle(woo), AppsBody::connectorSheetHint(woo),
                                  woo.isBasicAuth(), save, saveBasic);
        sheet->usernameField()->setText(QStringLiteral("shop@lindgren-keramik.example"));
    } else {
        ExternalApiCatalogEntry weather;
        weather.slug = QStringLiteral("openweather");
        weather.label = QStringLiteral("OpenWeather");
        sheet = new KeyEntrySheet(AppsBody::apiSheetTitle(weather), AppsBody::apiSheetHint(weather), false, save);
    }
    sheet->secretField()->setText(QStringLiteral("not-a-real-key"));
    return new GallerySheetStage(sheet);
}

QWidget* blocks()
{
    auto* page = new SettingsScaffold(QStringLiteral("Form blocks"),
                                      QStringLiteral("The info card, the status line, the save button and the field."));
    page->addContent(new SettingsInfoCard(
        QStringLiteral("An info card says one thing about the page in a sentence that wraps inside the card at its full "
                       "width, however long the sentence runs, so nothing of it is cut.")));
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(new SettingsStatusLine(QStringLiteral("Saved."), std::nullopt));
    column->addWidget(new SettingsStatusLine(QStringLiteral("Saved."), QStringLiteral("Could not save — the service is busy.")));
    column->addWidget(new SettingsStatusLine(QString(), std::nullopt)); // takes no room
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    buttons->addWidget(new SettingsPrimaryButton(QStringLiteral("Save identity"), false, [] {}));
    buttons->addWidget(new SettingsPrimaryButton(QStringLiteral("Save identity"), true, [] {}));
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* empty = new SettingsField(QStringLiteral("Display name"), QStringLiteral("e.g. Ada"));
    column->addWidget(empty);
    column->addWidget(new SettingsField(QStringLiteral("Voice"), QStringLiteral("A voice id"), QStringLiteral("warm-alto-2")));
    page->addContent(new SettingsBlock(QStringLiteral("Status lines, buttons and fields"), new SettingsCard({lines})));
    return page;
}

struct Screen {
    const char* name;
    int width;
    std::function<QWidget*()> build;
};

const bool registered = [] {
    const QList<Screen> list{
        {"frame-sign-in", 880, [] { return frame(GalleryStandIn::clientFor(QString())); }},
        {"frame-loading", 880, [] { return frame(silent()); }},
        {"frame-hire-error", 880, [] { return frame(unreachable()); }},
        {"form-blocks", 880, [] { return blocks(); }},
        {"audit-runs", 880, [] { return audit(QStringLiteral("Ada")); }},
        {"audit-empty", 880, [] { return audit(QStringLiteral("Iris")); }},
        {"audit-error", 880, [] { return auditFailed(); }},
        {"recordings-calls", 880, [] { return recordings(QStringLiteral("Ada")); }},
        {"recordings-empty", 880, [] { return recordings(QStringLiteral("Milo")); }},
        {"guardrails-enforced", 880, [] { return guardrails(QStringLiteral("Ada"), GalleryStandIn::client()); }},
        {"guardrails-no-mandate", 880, [] { return guardrails(QStringLiteral("Milo"), GalleryStandIn::client()); }},
        {"guardrails-frozen", 880, [] { return guardrails(QStringLiteral("Iris"), GalleryStandIn::client()); }},
        {"guardrails-failed", 880, [] { return guardrails(QStringLiteral("Ada"), unreachable()); }},
        {"guardrails-changing", 880, [] { return guardrailsChanging(); }},
        {"guardrails-narrow", 560, [] { return guardrails(QStringLiteral("Ada"), GalleryStandIn::client()); }},
        {"identity-preset", 880, [] { return identity(QStringLiteral("nora-growth"), GalleryStandIn::client()); }},
        {"identity-custom", 880, [] { return identity(QStringLiteral("Ada"), GalleryStandIn::client()); }},
        {"identity-sample-refused", 880, [] { return identitySampleRefused(); }},
        {"identity-failed", 880, [] { return identity(QStringLiteral("Ada"), unreachable()); }},
        {"apps-full", 880,
         [] { return apps(GalleryStandIn::client(), GalleryStandIn::client(), QStringLiteral("Ada")); }},
        {"apps-empty", 880,
         [] {
             APIClient& jonas = GalleryStandIn::clientFor(QStringLiteral("jonas.berg@example.com"));
             return apps(jonas, jonas);
         }},
        {"apps-loading", 880, [] { return apps(GalleryStandIn::client(), silent(), QStringLiteral("Ada")); }},
        {"apps-sheet-login", 880, [] { return appsSheet(true); }},
        {"apps-sheet-key", 880, [] { return appsSheet(false); }},
    };
    for (const Screen& screen : list) {
        const QLatin1String name(screen.name);
        int tall = height;
        if (name.startsWith(QLatin1String("guardrails")) || name.startsWith(QLatin1String("identity")))
            tall = guardrailsHeight;
        else if (name.startsWith(QLatin1String("apps-sheet")))
            tall = sheetHeight;
        else if (name == QLatin1String("apps-full"))
            tall = appsHeight;
        else if (name.startsWith(QLatin1String("apps-")))
            tall = appsShortHeight;
        // A page shown on its way keeps its spinner; every other one is taken once what it
        // reads from the stand-in is in.
        const bool onItsWay = name.endsWith(QLatin1String("-loading")) || name.endsWith(QLatin1String("-changing"));
        std::function<QWidget*()> build = screen.build;
        if (!onItsWay)
            build = [made = screen.build] {
                QWidget* page = made();
                Gallery::readyWhenNoSpinnerShows(*page);
                return page;
            };
        Gallery::Registration(QStringLiteral("employee-%1").arg(name), {screen.width, tall}, build, settle);
    }
    return true;
}();

} // namespace
