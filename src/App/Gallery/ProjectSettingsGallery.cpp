// A project's Settings tab over the stand-in: the ceramics webshop with its market, its spend
// and its public page, at the tab's narrow and wide widths; a save on its way; a save the
// service refused, with the reason under the cards; an archived project; and the project
// screen on its Settings tab when the project could not be read. Then the brand card alone:
// without a logo, with one uploaded, drawing one with the style hint shown, a failed drawing,
// and the profile being rebuilt.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectsWiring.h"
#include "App/Shell/ProjectWorkspaceTabs.h"
#include "Core/Foundation/APIError.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectLogoActions.h"
#include "ViewModels/Projects/ProjectLogoCardModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectSettingsBrandCard.h"
#include "Views/Projects/ProjectSettingsTab.h"
#include "Views/Projects/ProjectTabRegistry.h"
#include "Views/Widgets/Theme.h"

#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// Has no `co_return`, so it ends only with an exception and a T is never made. That lets one
// template serve a save, which answers with a Project, and the brand card's actions, which answer
// with nothing.
template <class T>
QCoro::Task<T> pending(CancellationToken cancel)
{
    co_await cancellableSleep(std::chrono::hours(1), cancel);
    // Should the hour run out, the caller gets a cancellation and not a failure.
    throw APIError::cancelled();
}

QCoro::Task<Project> refused()
{
    APICodedError error;
    error.status = 400;
    error.code = QStringLiteral("invalid_website_url");
    error.message = QStringLiteral("Enter the website as an address that starts with http:// or https://.");
    throw error;
    // Not reached, but it makes this a coroutine. Without it the error would be thrown at the call
    // itself, before there is a task to await.
    co_return Project{};
}

// What the page does with the form once the project is in it.
using OnceLoaded = std::function<void(ProjectSettingsTabModel&)>;

// The tab (or its brand card alone), on the window's background, over a screen model of its own.
class SettingsPage : public QWidget {
public:
    // Wires the models first, then the view, and starts the read last. `onceLoaded` may be empty;
    // `brandOnly` chooses between the card and the whole tab.
    SettingsPage(const QString& slug, ProjectChanges changes, OnceLoaded onceLoaded,
                 ProjectLogoActions brand = projectLogoActions(GalleryStandIn::client()), bool brandOnly = false)
    {
        // Owns the directory, whose parts the screen model is given just below, so it has to be
        // there first and go last.
        m_owner = std::make_unique<QObject>();
        AgentListViewModel* directory = DirectorySamples::directory(m_owner.get());
        ProjectDetailModel::Services environment;
        environment.reads = projectReads(GalleryStandIn::client());
        environment.changes = std::move(changes);
        m_screen = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(),
                                                        std::move(environment));
        // The public page's address names the service's own host, not the stand-in's port of
        // the moment, so the address reads the same in every run.
        auto* model = new ProjectSettingsTabModel(
            *m_screen, {QUrl(QStringLiteral("https://varnel.example.com")), std::move(brand)}, m_screen.get());
        if (onceLoaded) {
            // Shared, because the lambda's captures are const: it can't change a plain bool it
            // holds, but it can change the one the pointer leads to.
            auto done = std::make_shared<bool>(false);
            QObject::connect(model, &ProjectSettingsTabModel::changed, model, [model, onceLoaded, done] {
                // The signal may come before the project is in, and again after every later
                // change. Only the first one that finds the form loaded goes on.
                if (*done || !model->loaded())
                    return;
                *done = true;
                // Runs after the flag is set, because the callback edits the model and may set off
                // `changed` again from inside this call. With the flag still false, that would
                // start the callback, and its save, a second time.
                onceLoaded(*model);
            });
        }
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        // Either view lands in `m_tab`, so the destructor has one pointer to deal with. The
        // stretch takes up the height left under the lone card and keeps it at the top.
        if (brandOnly) {
            m_tab = new ProjectSettingsBrandCard(model);
            column->addWidget(m_tab);
            column->addStretch(1);
        } else {
            m_tab = new ProjectSettingsTab(model);
            column->addWidget(m_tab);
        }
        // Comes last, so the view and the handler above are both connected before the first answer
        // can arrive.
        m_screen->start();
    }
    // Left to Qt, the child view would be deleted in the base class's destructor, which runs after
    // the members, and so after the models, are gone.
    ~SettingsPage() override
    {
        // The view goes before the models it reads.
        delete m_tab;
        // Takes the settings model with it, which is its child. The directory is still there at
        // this point.
        m_screen.reset();
    }

protected:
    // The colour is looked up at each paint and not stored.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }

private:
    // Declared before `m_screen`, and members are destroyed in reverse order, so the directory
    // outlives the screen model.
    std::unique_ptr<QObject> m_owner;
    std::unique_ptr<ProjectDetailModel> m_screen;
    // Also a child of this widget through the layout. Deleting it by hand takes it off the
    // parent's list, so it isn't deleted twice.
    QWidget* m_tab = nullptr;
};

QWidget* page(const QString& slug, ProjectChanges changes = projectChanges(GalleryStandIn::client()),
              OnceLoaded onceLoaded = {})
{
    return new SettingsPage(slug, std::move(changes), std::move(onceLoaded));
}

// A rename with a new budget, sent.
void renameAndSave(ProjectSettingsTabModel& model)
{
    model.setLabel(QStringLiteral("Glaze & Co"));
    model.setBudget(QStringLiteral("10000"));
    model.setWebsite(QStringLiteral("ftp://files.example.com"));
    // Not awaited: the page is meant to show the state the save leaves the form in.
    auto saving = model.save();
}

ProjectChanges answering(std::function<QCoro::Task<Project>(CancellationToken)> answer)
{
    ProjectChanges changes = projectChanges(GalleryStandIn::client());
    changes.patchSettings = [answer](QString, std::optional<QString>, std::optional<QString>, JSONObject,
                                     CancellationToken cancel) { return answer(cancel); };
    return changes;
}

QWidget* unreadable()
{
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = projectReads(GalleryStandIn::client());
    // As in refused(), the unreachable `co_return` makes the lambda a coroutine, so the 503
    // reaches whoever awaits the read and not the caller that starts it.
    environment.reads.detail = [](QString, CancellationToken) -> QCoro::Task<ProjectDetailResponse> {
        throw APIError::server(503, QStringLiteral("This project is being moved to a new server. Try again in a moment."));
        co_return ProjectDetailResponse{};
    };
    // Filled before it is moved into the view, which takes the tabs at construction.
    ProjectTabRegistry tabs;
    ProjectWorkspaceTabs::add(tabs, GalleryStandIn::client(), {});
    auto* view = new ProjectDetailView(QStringLiteral("ceramics-webshop"), directory->navigation(),
                                       std::move(environment), std::move(tabs));
    view->model().setTab(ProjectTab::Settings);
    owner->setParent(view);
    return view;
}

// Put together like unreadable(), but with the reads left alone and the changes connected, so the
// project loads and the tab shows its form.
QWidget* screenOnSettings()
{
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = projectReads(GalleryStandIn::client());
    environment.changes = projectChanges(GalleryStandIn::client());
    ProjectTabRegistry tabs;
    ProjectWorkspaceTabs::add(tabs, GalleryStandIn::client(), {});
    auto* view = new ProjectDetailView(QStringLiteral("ceramics-webshop"), directory->navigation(),
                                       std::move(environment), std::move(tabs));
    view->model().setTab(ProjectTab::Settings);
    owner->setParent(view);
    return view;
}

// The brand card alone, its actions answered by `brand`, `then` run once the project is in.
QWidget* brandPage(const QString& slug, ProjectLogoActions brand, OnceLoaded then = {})
{
    // The last argument turns on `brandOnly`.
    return new SettingsPage(slug, projectChanges(GalleryStandIn::client()), std::move(then), std::move(brand),
                            true);
}

// The stand-in's actions with a drawing, an upload or a rebuild that never ends.
ProjectLogoActions drawingForever()
{
    ProjectLogoActions actions = projectLogoActions(GalleryStandIn::client());
    // The token is passed on, so a cancelled drawing can end its wait early and doesn't have to
    // sit out the hour.
    actions.generate = [](QString, QString, CancellationToken cancel) { return pending<void>(cancel); };
    return actions;
}

// Only the profile rebuild hangs here. It is started by the settings model's regenerateProfile()
// and not through its logo model.
ProjectLogoActions rebuildingForever()
{
    ProjectLogoActions actions = projectLogoActions(GalleryStandIn::client());
    actions.regenerateProfile = [](QString, CancellationToken cancel) { return pending<void>(cancel); };
    return actions;
}

// The failing counterpart of drawingForever(). The bare `co_return` isn't reached but makes this a
// coroutine, so the error travels inside the task.
QCoro::Task<void> drawingRefused()
{
    throw APIError::server(503, QStringLiteral("The drawing service is busy. Try again in a few minutes."));
    co_return;
}

// A small logo, written where the gallery's process keeps its temporary files.
QUrl sampleLogo()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. The fill clears them, and the corners outside the rounded
    // square stay see-through.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is saved; a painter should not still be
        // active on an image that is being written out.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2b, 0x4c, 0x7e));
        // Leaves 4 pixels free on each side: 4 + 88 + 4 = 96.
        p.drawRoundedRect(QRectF(4, 4, 88, 88), 22, 22);
        p.setBrush(QColor(0xe8, 0xc3, 0x8a));
        // Centred in the image: 26 + 44 + 26 = 96.
        p.drawEllipse(QRectF(26, 26, 44, 44));
    }
    // The name is fixed, so each run overwrites the same file and doesn't leave a new one behind.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
        + QStringLiteral("/orvane-gallery-logo.png");
    image.save(path, "PNG");
    return QUrl::fromLocalFile(path);
}

const Gallery::Registration brandNoLogo{
    QStringLiteral("project-settings-brand"), {760, 300},
    [] { return brandPage(QStringLiteral("ceramics-webshop"), projectLogoActions(GalleryStandIn::client())); }, 800};
const Gallery::Registration brandLogo{QStringLiteral("project-settings-brand-logo"), {760, 300}, [] {
                                          return brandPage(QStringLiteral("wholesale-partners"),
                                                           projectLogoActions(GalleryStandIn::client()),
                                                           [](ProjectSettingsTabModel& model) {
                                                               // The picture is drawn and written only now, when
                                                               // the form has loaded, and its file is handed over
                                                               // as a list of one.
                                                               auto uploading = model.logo().upload({sampleLogo()});
                                                           });
                                      }, 1500};
// The hint is opened and filled before the drawing starts, so the page shows it together with the
// running drawing.
const Gallery::Registration brandDrawing{QStringLiteral("project-settings-brand-drawing"), {760, 340}, [] {
                                             return brandPage(QStringLiteral("ceramics-webshop"), drawingForever(),
                                                              [](ProjectSettingsTabModel& model) {
                                                                  model.logo().toggleHint();
                                                                  model.logo().setHint(QStringLiteral("calm, dark blue, geometric"));
                                                                  auto drawing = model.logo().generate();
                                                              });
                                         }, 800};
const Gallery::Registration brandError{QStringLiteral("project-settings-brand-error"), {760, 340}, [] {
                                           ProjectLogoActions actions = projectLogoActions(GalleryStandIn::client());
                                           // A plain lambda that passes on the task from
                                           // drawingRefused(). It holds no state, so nothing has
                                           // to outlive the call.
                                           actions.generate = [](QString, QString, CancellationToken) {
                                               return drawingRefused();
                                           };
                                           return brandPage(QStringLiteral("ceramics-webshop"), std::move(actions),
                                                            [](ProjectSettingsTabModel& model) {
                                                                model.logo().toggleHint();
                                                                model.logo().setHint(QStringLiteral("warm clay, hand-drawn"));
                                                                auto drawing = model.logo().generate();
                                                            });
                                       }, 800};
// Needs no hint: the rebuild is started directly, and rebuildingForever() keeps it from finishing.
const Gallery::Registration brandRebuilding{QStringLiteral("project-settings-brand-rebuilding"), {760, 300}, [] {
                                                return brandPage(QStringLiteral("ceramics-webshop"), rebuildingForever(),
                                                                 [](ProjectSettingsTabModel& model) {
                                                                     auto rebuilding = model.regenerateProfile();
                                                                 });
                                            }, 800};

const Gallery::Registration loaded{QStringLiteral("project-settings"), {760, 1820},
                                   [] { return page(QStringLiteral("ceramics-webshop")); }, 800};
// The same project and calls as the page above; only the window is wider.
const Gallery::Registration loadedWide{QStringLiteral("project-settings-wide"), {1100, 1700},
                                       [] { return page(QStringLiteral("ceramics-webshop")); }, 800};
// The project itself loads as usual. Only the patch hangs, so the form stays filled in with the
// edits while its save is under way.
const Gallery::Registration saving{QStringLiteral("project-settings-saving"), {760, 1820}, [] {
                                       return page(QStringLiteral("ceramics-webshop"),
                                                   answering([](CancellationToken cancel) { return pending<Project>(cancel); }),
                                                   renameAndSave);
                                   }, 800};
// Makes the same edits as the saving page, but the patch is refused. The window is 40 pixels
// higher, 1860 against 1820, which leaves room for the reason.
const Gallery::Registration refusal{
    QStringLiteral("project-settings-refused"), {760, 1860},
    [] { return page(QStringLiteral("ceramics-webshop"), answering([](CancellationToken) { return refused(); }), renameAndSave); },
    800};
const Gallery::Registration archived{QStringLiteral("project-settings-archived"), {1100, 1600},
                                     [] { return page(QStringLiteral("christmas-market-2025")); }, 800};
const Gallery::Registration failed{QStringLiteral("project-settings-unreadable"), {1040, 720}, unreadable, 800};
const Gallery::Registration onScreen{QStringLiteral("project-settings-screen"), {1100, 900}, screenOnSettings, 800};

} // namespace
