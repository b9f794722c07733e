#include "ViewModels/Projects/ProjectMaterialsTabModel.h"

#include "Core/Foundation/Config.h"
#include "Core/Foundation/KeyedIdentities.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectMaterialOpening.h"
#include "Net/Http/Background.h"

#include <optional>
#include <utility>

ProjectMaterialsTabModel::ProjectMaterialsTabModel(ProjectDetailModel& screen, QObject* parent)
    : QObject(parent), m_screen(screen)
{
    relist();
    connect(&m_screen, &ProjectDetailModel::memoryChanged, this, &ProjectMaterialsTabModel::relist);
}

ProjectMaterialsTabModel::~ProjectMaterialsTabModel()
{
    m_lifetime.end();
}

const QList<ProjectFile>& ProjectMaterialsTabModel::files() const
{
    return m_screen.files();
}

ProjectMaterialsTabModel::Listed ProjectMaterialsTabModel::list(const QList<ProjectFile>& files)
{
    QStringList ids;
    ids.reserve(files.size());
    for (const ProjectFile& file : files)
        ids.append(file.id);
    return {files, KeyedIdentities::distinct(ids)};
}

void ProjectMaterialsTabModel::relist()
{
    const QList<ProjectFile>& now = files();
    // The very list listed (shared, as a change of the notes leaves it): nothing to make. A
    // list equal to it but read again is compared apart, with the build.
    if (now.size() == m_listed.files.size() && now.constData() == m_listed.files.constData() && !m_listing.isRunning())
        return;
    if (now.size() > builtAtOnce) {
        // One build runs at a time: a change meanwhile is built once that one has ended.
        if (m_listing.isRunning()) {
            m_listWaiting = true;
            return;
        }
        auto listing = listApart();
        return;
    }
    // A build still running apart started from older materials.
    m_listing.cancel();
    m_listWaiting = false;
    m_listed = list(now);
}

QCoro::Task<void> ProjectMaterialsTabModel::listApart()
{
    const LatestWins::Ticket ticket = m_listing.begin();
    // Copies: they share their data with the screen's list and the one listed.
    auto listing = runInBackground([files = files(), shown = m_listed.files] {
        std::optional<Listed> listed;
        if (files != shown)
            listed = list(files);
        return listed;
    });
    std::optional<Listed> listed = co_await std::move(listing);
    // Listed at once meanwhile, or the model went: this one touches nothing.
    if (!ticket.isCurrent())
        co_return;
    m_listing.cancel();
    if (std::exchange(m_listWaiting, false)) {
        // The materials changed while these were listed: the newer build replaces it.
        auto next = listApart();
        co_return;
    }
    if (!listed)
        co_return; // the materials listed already: nothing to announce
    m_listed = std::move(*listed);
    Q_EMIT changed();
}

bool ProjectMaterialsTabModel::filesRead() const
{
    return m_screen.hasLoaded(ProjectDetailModel::Part::materials);
}

QString ProjectMaterialsTabModel::loadFailure() const
{
    return m_screen.loadFailure(ProjectDetailModel::Part::materials);
}

QCoro::Task<void> ProjectMaterialsTabModel::retryLoad()
{
    return m_screen.retryLoad(ProjectDetailModel::Part::materials);
}

void ProjectMaterialsTabModel::setLinkDraft(const QString& text)
{
    if (text == m_linkDraft)
        return;
    m_linkDraft = text;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectMaterialsTabModel::addLink()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    if (m_addingLink)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_addingLink = true;
    Q_EMIT changed();
    // The screen trims the text, refuses one without a web scheme and sends the rest.
    const QString typed = m_linkDraft;
    const std::optional<QString> refused = co_await m_screen.addOverviewLink(typed);
    if (!watch)
        co_return;
    m_addingLink = false;
    if (refused)
        m_screen.setError(*refused);
    else
        clearSentDraft(m_linkDraft, typed);
    Q_EMIT changed();
}

QCoro::Task<void> ProjectMaterialsTabModel::uploadFiles(QList<QUrl> files)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const auto upload = m_screen.services().edits.upload;
    if (m_uploading || files.isEmpty() || !upload)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_uploading = true;
    m_screen.setError(QString());
    Q_EMIT changed();

    const Outcome<ProjectUploadResponse> reply =
        co_await attempt(upload(m_screen.slug(), std::move(files), m_lifetime.token()));
    if (!FeatureLogging::stillThere(watch, reply, orvaneProjects(), u"uploading project materials"))
        co_return;
    if (reply) {
        if (reply->files) {
            m_screen.replaceFiles(*reply->files);
            auto reloading = m_screen.feed().reload();
            co_await reloading;
            if (!watch)
                co_return;
        }
        const QStringList lines = reply->failureLines();
        if (!lines.isEmpty())
            m_screen.setError(lines.join(QLatin1Char('\n')));
    } else if (reply.failed()) {
        m_screen.setError(ErrorText::message(reply.failure));
    }
    m_uploading = false;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectMaterialsTabModel::removeFile(ProjectFile file)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const auto remove = m_screen.services().edits.deleteFile;
    if (!remove)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<void> removed = co_await attempt(remove(m_screen.slug(), file.id, m_lifetime.token()));
    if (!FeatureLogging::stillThere(watch, removed, orvaneProjects(), u"removing a project material"))
        co_return;
    if (removed) {
        // The list as it stands now: other changes may have answered meanwhile.
        QList<ProjectFile> kept = m_screen.files();
        kept.removeIf([&](const ProjectFile& item) { return item.id == file.id; });
        m_screen.replaceFiles(std::move(kept));
    } else if (removed.failed()) {
        m_screen.setError(removeFailedText);
    }
}

bool ProjectMaterialsTabModel::open(const ProjectFile& file) const
{
    return ProjectMaterialOpening::open(file, m_screen.sidePanel(), Config::baseURL());
}

bool ProjectMaterialsTabModel::isOpenable(const ProjectFile& file) const
{
    return ProjectMaterialOpening::address(file, Config::baseURL()).has_value();
}
