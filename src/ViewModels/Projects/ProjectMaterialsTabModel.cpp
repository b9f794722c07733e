#include "ViewModels/Projects/ProjectMaterialsTabModel.h"

#include "Core/Foundation/Config.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectMaterialOpening.h"

ProjectMaterialsTabModel::ProjectMaterialsTabModel(ProjectDetailModel& screen, QObject* parent)
    : QObject(parent), m_screen(screen)
{
}

ProjectMaterialsTabModel::~ProjectMaterialsTabModel()
{
    m_lifetime.end();
}

const QList<ProjectFile>& ProjectMaterialsTabModel::files() const
{
    return m_screen.files();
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
