#include "ViewModels/Projects/ProjectMaterialsModel.h"

#include "Net/Http/Config.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Projects/HostAnswer.h"
#include "ViewModels/Projects/ProjectMaterialOpening.h"
#include "ViewModels/SidePanel/SidePanelModel.h"

ProjectMaterialsModel::ProjectMaterialsModel(Host host, std::shared_ptr<ProjectOverviewDrafts> drafts, QObject* parent)
    : ProjectMaterialsModel(std::move(host), Config::baseURL(), std::move(drafts), parent)
{
}

ProjectMaterialsModel::ProjectMaterialsModel(Host host, QUrl service, std::shared_ptr<ProjectOverviewDrafts> drafts,
                                             QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_service(std::move(service))
    , m_drafts(drafts ? std::move(drafts) : std::make_shared<ProjectOverviewDrafts>())
{
    // A link added from a model gone since has ended.
    connect(m_drafts.get(), &ProjectOverviewDrafts::changed, this, &ProjectMaterialsModel::changed);
}

ProjectMaterialsModel::~ProjectMaterialsModel()
{
    m_lifetime.end();
}

void ProjectMaterialsModel::setFiles(QList<ProjectFile> files)
{
    if (files == m_files)
        return;
    m_files = std::move(files);
    Q_EMIT changed();
}

void ProjectMaterialsModel::setLoadState(bool read, QString failure)
{
    if (read == m_filesRead && failure == m_loadFailure)
        return;
    m_filesRead = read;
    m_loadFailure = std::move(failure);
    Q_EMIT changed();
}

void ProjectMaterialsModel::retryLoad() const
{
    if (m_host.retryLoad)
        m_host.retryLoad();
}

void ProjectMaterialsModel::setSidePanel(SidePanelModel* panel)
{
    m_sidePanel = panel;
}

SidePanelModel* ProjectMaterialsModel::sidePanel() const
{
    return m_sidePanel;
}

QList<ProjectFile> ProjectMaterialsModel::visibleFiles() const
{
    return m_files.mid(0, previewCount);
}

int ProjectMaterialsModel::hiddenCount() const
{
    return std::max(0, int(m_files.size()) - previewCount);
}

std::optional<QUrl> ProjectMaterialsModel::address(const ProjectFile& file) const
{
    return ProjectMaterialOpening::address(file, m_service);
}

bool ProjectMaterialsModel::open(const ProjectFile& file) const
{
    return ProjectMaterialOpening::open(file, m_sidePanel, m_service);
}

std::optional<QString> ProjectMaterialsModel::sizeText(const ProjectFile& file, const QLocale& locale)
{
    if (!file.sizeBytes || file.isLink())
        return std::nullopt;
    return locale.formattedDataSize(*file.sizeBytes, 1, QLocale::DataSizeSIFormat);
}

void ProjectMaterialsModel::openMaterials() const
{
    if (m_host.openMaterials)
        m_host.openMaterials();
}

void ProjectMaterialsModel::setLinkDraft(const QString& text)
{
    QString& draft = m_drafts->link().text;
    if (text == draft)
        return;
    draft = text;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectMaterialsModel::addLink()
{
    const QString typed = linkDraft();
    const QString link = trimmedLink();
    if (isAddingLink() || link.isEmpty() || !m_host.addLink)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // A copy: the field outlives this model, which may go (the overview left) while the host
    // adds the link; the link then still ends in it.
    const std::shared_ptr<ProjectOverviewDrafts> drafts = m_drafts;
    drafts->link().adding = true;
    drafts->link().error.clear();
    m_error.clear();
    Q_EMIT changed();

    const HostAnswer answer = HostAnswer::of(co_await attempt(m_host.addLink(link)));
    ProjectOverviewDrafts::Link& field = drafts->link();
    field.adding = false;
    if (answer.done)
        clearSentDraft(field.text, typed);
    // The refusal stays with the field, so the card shown next shows it too.
    field.error = answer.error;
    // The one that ends last stands: an upload's line from meanwhile gives way.
    if (watch)
        m_error.clear();
    // Every card over these drafts draws how the link ended: this model may be one whose
    // overview was left but which has not gone yet (it goes on a later turn of the event
    // loop), while the card of the overview shown meanwhile waits for it too.
    drafts->ended();
}

QCoro::Task<void> ProjectMaterialsModel::upload(QList<QUrl> urls)
{
    if (m_uploading || urls.isEmpty() || !m_host.upload)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_uploading = true;
    m_drafts->link().error.clear();
    m_error.clear();
    Q_EMIT changed();

    const HostAnswer answer = HostAnswer::of(co_await attempt(m_host.upload(std::move(urls))));
    if (!watch)
        co_return;
    m_uploading = false;
    m_drafts->link().error.clear();
    m_error = answer.error;
    Q_EMIT changed();
}
