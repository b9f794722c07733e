// A project's overview top: the brief read-only with long sections beside five materials;
// the editor on an empty profile (898 and 0, Save disabled) and on a description over its
// limit; the narrow width, where the materials stand below the brief, with the brief
// loading and after a failed load. The materials card empty, with five files, and after a
// link the host refused; the file drop zone idle, with a drag over it and busy.

#include "Gallery.h"

#include "Models/Memory/ProjectFile.h"
#include "Models/Projects/ProjectOverview.h"
#include "ViewModels/Projects/ProjectBriefModel.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"
#include "Views/Projects/ProjectBriefCard.h"
#include "Views/Projects/ProjectFileDropZone.h"
#include "Views/Projects/ProjectMaterialsCard.h"
#include "Views/Projects/ProjectOverviewView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Builds the still pages for a project's brief, its materials card and its file drop zone out of
// fixed sample data, with no client or network behind them. Each page function creates a Page,
// makes models owned by it, puts them into the wanted state through their setters, and then adds
// the views to the page's column. The models get small stub callbacks that finish at once, so a
// state that depends on an answer, such as the refused link, is reached while the page is being
// built. The registrations at the end tie each page function to a name and a size.
class Page : public QWidget {
public:
    Page()
    {
        column = new QVBoxLayout(this);
        column->setContentsMargins(28, 24, 28, 24);
        column->setSpacing(10);
    }
    void caption(const QString& text)
    {
        column->addWidget(new ThemedLabel(text, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    }
    // Public because the page functions append to it directly. Widgets added here become children
    // of the page, so they go away with it.
    QVBoxLayout* column;

protected:
    // The painter is a temporary that ends with this statement, before paintEvent returns, as Qt
    // requires.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

// Fills seven text sections. The description is also reused by editorOverLimit and narrowStates,
// so changing its length changes those pages too.
ProjectOverview longProfile()
{
    ProjectOverview p;
    p.description = QStringLiteral("Kiln & Co. sells hand-thrown stoneware from a two-person studio in Leeds: mugs, "
                                   "bowls and planters, online and at three weekend markets.");
    p.productAudience = QStringLiteral("Design-minded buyers aged 28–45 who furnish slowly and pay for pots with a "
                                       "maker's story. Most first orders are gifts; a third come back within a year.");
    p.desiredResult = QStringLiteral("£6,000 of online sales a month by September, without adding a third market day.");
    p.competitors = QStringLiteral("Other studio potters on Etsy, the high-street homeware chains, and mass-made "
                                   "\"artisan look\" ranges at half the price.");
    p.constraints = QStringLiteral("Kiln capacity caps output at about 180 pots a month. No paid ads above £300 a "
                                   "month. Glazes must stay food-safe and lead-free.");
    p.offerPricing = QStringLiteral("Mugs £28, bowls £34–£60, planters £45; free UK delivery over £80.");
    p.marketDemand = QStringLiteral("Searches for \"handmade mug\" peak in November and before Mother's Day.");
    return p;
}

// The source decides the address: "link" puts the id after the site prefix, as for f3, and any
// other value puts it after the uploads path, as for f1. A size of nullopt is passed on as it is.
ProjectFile material(const QString& id, const QString& name, const QString& source, std::optional<qint64> size)
{
    ProjectFile file;
    file.id = id;
    file.name = name;
    file.source = source;
    file.url = source == QLatin1String("link") ? QStringLiteral("https://kilnandco.example/") + id
                                               : QStringLiteral("/uploads/projects/kiln/") + id;
    file.sizeBytes = size;
    return file;
}

// A mixed set: four uploads and one link, with one long name that also has no size. The order
// matters, since other pages take the first one or two entries with mid().
QList<ProjectFile> fiveMaterials()
{
    return {material(QStringLiteral("f1"), QStringLiteral("Brand guide 2026.pdf"), QStringLiteral("upload"), 2'480'000),
            material(QStringLiteral("f2"), QStringLiteral("Spring price list.xlsx"), QStringLiteral("upload"), 48'200),
            material(QStringLiteral("f3"), QStringLiteral("kilnandco.example/about"), QStringLiteral("link"), 1200),
            material(QStringLiteral("f4"), QStringLiteral("Market stall photos, Saturday the fourteenth.zip"),
                     QStringLiteral("upload"), std::nullopt),
            material(QStringLiteral("f5"), QStringLiteral("Customer survey notes.md"), QStringLiteral("upload"), 9'100)};
}

// The first callback ignores the overview it is given and answers nullopt, and the second only
// returns, so nothing is stored anywhere.
ProjectBriefModel* briefModel(QObject* owner)
{
    return new ProjectBriefModel([](ProjectOverview) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                                 []() -> QCoro::Task<void> { co_return; }, owner);
}

// With linkAnswer left out, adding a link gets nullopt back; with a text, the host answers every
// link with that text. Uploads get nullopt either way.
ProjectMaterialsModel* materialsModel(QObject* owner, std::optional<QString> linkAnswer = std::nullopt)
{
    ProjectMaterialsModel::Host host;
    // The coroutine reads linkAnswer from the lambda object, not from its own frame. That works
    // here because it returns without awaiting; with an await before the read, the host's function
    // would have to stay alive until the coroutine resumed.
    host.addLink = [linkAnswer](QString) -> QCoro::Task<std::optional<QString>> { co_return linkAnswer; };
    host.upload = [](QList<QUrl>) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    host.openMaterials = [] {};
    return new ProjectMaterialsModel(std::move(host), owner);
}

// Both pointers are dereferenced, so neither may be null.
ProjectOverviewView* overview(QWidget* page, ProjectBriefModel* brief, ProjectMaterialsModel* materials)
{
    return new ProjectOverviewView(*brief, *materials, page);
}

QWidget* readOnlyLong()
{
    auto* page = new Page;
    ProjectBriefModel* brief = briefModel(page);
    brief->setOverview(longProfile());
    brief->setReady(true);
    ProjectMaterialsModel* materials = materialsModel(page);
    materials->setFiles(fiveMaterials());
    page->column->addWidget(overview(page, brief, materials));
    page->column->addStretch(1);
    return page;
}

QWidget* editorEmpty()
{
    auto* page = new Page;
    ProjectBriefModel* brief = briefModel(page);
    // No overview is set first, so the editor opens on the profile a new model starts with.
    brief->setReady(true);
    brief->startEditing();
    page->column->addWidget(overview(page, brief, materialsModel(page)));
    page->column->addStretch(1);
    return page;
}

QWidget* editorOverLimit()
{
    auto* page = new Page;
    ProjectBriefModel* brief = briefModel(page);
    ProjectOverview profile = longProfile();
    brief->setOverview(profile);
    brief->setReady(true);
    brief->startEditing();
    // The loop grows a copy and appends the untouched original, so each pass adds one description
    // instead of doubling the text. At 136 characters plus a space, 29 copies give 3972 and the
    // 30th gives 4109, the first length above 4000.
    QString description = profile.description;
    while (description.size() <= 4000)
        description += QStringLiteral(" ") + profile.description;
    brief->setDraftText(&ProjectOverview::description, description);
    ProjectMaterialsModel* materials = materialsModel(page);
    materials->setFiles(fiveMaterials());
    page->column->addWidget(overview(page, brief, materials));
    page->column->addStretch(1);
    return page;
}

QWidget* narrowStates()
{
    auto* page = new Page;
    page->caption(QStringLiteral("Loading, materials below the brief"));
    // Neither setReady nor setLoadFailed is called on this model, which leaves it in its initial,
    // loading state.
    ProjectBriefModel* loading = briefModel(page);
    page->column->addWidget(overview(page, loading, materialsModel(page)));
    page->caption(QStringLiteral("The shared context failed to load"));
    ProjectBriefModel* failed = briefModel(page);
    // Only the description is copied over, so the other sections of the failed brief stay empty.
    ProjectOverview profile;
    profile.description = longProfile().description;
    failed->setOverview(profile);
    failed->setLoadFailed(true);
    ProjectMaterialsModel* materials = materialsModel(page);
    materials->setFiles(fiveMaterials().mid(0, 2));
    page->column->addWidget(overview(page, failed, materials));
    page->column->addStretch(1);
    return page;
}

QWidget* materialsCards()
{
    auto* page = new Page;
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    // The labels have no parent until the finished row joins the page's column at the end, which
    // hands them to the page.
    const auto add = [page, row](const QString& title, ProjectMaterialsModel* model) {
        auto* column = new QVBoxLayout;
        column->setSpacing(8);
        column->addWidget(new ThemedLabel(title, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
        auto* card = new ProjectMaterialsCard(*model, page);
        card->setFixedWidth(ProjectOverviewView::materialsWidth);
        column->addWidget(card);
        column->addStretch(1);
        row->addLayout(column);
    };
    add(QStringLiteral("Empty"), materialsModel(page));
    ProjectMaterialsModel* five = materialsModel(page);
    five->setFiles(fiveMaterials());
    add(QStringLiteral("Five materials"), five);
    ProjectMaterialsModel* failed = materialsModel(page, QStringLiteral("A link has to start with http:// or https://"));
    failed->setFiles(fiveMaterials().mid(0, 1));
    // addLink takes no argument, so the draft must be set before it is called.
    failed->setLinkDraft(QStringLiteral("kilnandco.example/press"));
    auto adding = failed->addLink(); // the host answers at once
    add(QStringLiteral("A link the host refused"), failed);
    row->addStretch(1);
    page->column->addLayout(row);
    page->column->addStretch(1);
    return page;
}

QWidget* dropZones()
{
    auto* page = new Page;
    const auto zone = [page](const QString& title) {
        page->caption(title);
        auto* z = new ProjectFileDropZone([](QList<QUrl>) {}, page);
        page->column->addWidget(z);
        return z;
    };
    zone(QStringLiteral("Idle"));
    ProjectFileDropZone* hover = zone(QStringLiteral("A drag over it"));
    auto* data = new QMimeData; // the drag's data outlives the event, as a real drag's does
    data->setParent(hover);
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/ada/Brand guide.pdf"))});
    // The event can live on the stack because sendEvent delivers it before returning and takes no
    // ownership. No leave or drop event follows, so the zone is left as the drag enter made it.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hover, &enter);
    zone(QStringLiteral("Busy"))->setBusy(true);
    page->column->addStretch(1);
    return page;
}

const Gallery::Registration briefLong{QStringLiteral("project-overview-long"), {1180, 1040}, readOnlyLong};
const Gallery::Registration briefEmpty{QStringLiteral("project-brief-editor-empty"), {1180, 1060}, editorEmpty};
const Gallery::Registration briefOver{QStringLiteral("project-brief-editor-over-limit"), {1180, 1180}, editorOverLimit};
// Uses the same overview builder as the wide pages; only the width of 760 instead of 1180 puts the
// materials below the brief.
const Gallery::Registration narrow{QStringLiteral("project-overview-narrow"), {760, 1180}, narrowStates};
// Three cards share one row: 1060 less 56 of margins and two gaps of 24 leaves 956, about 318 for
// each. A larger materialsWidth needs a wider page.
const Gallery::Registration materials{QStringLiteral("project-materials-card"), {1060, 620}, materialsCards};
const Gallery::Registration drops{QStringLiteral("project-file-drop-zone"), {640, 300}, dropZones};

} // namespace
