/*
 * Keeps the materials and read state that the host pushes in, and passes the owner's actions back
 * through the host's callbacks, each of which may be unset. addLink and upload follow one pattern:
 * set a flag, announce it, await the host, test the watch, then store the answer and announce
 * again.
 */
#include "ViewModels/Projects/ProjectMaterialsModel.h"

#include "Core/Foundation/Config.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Projects/HostAnswer.h"
#include "ViewModels/Projects/ProjectMaterialOpening.h"
#include "ViewModels/SidePanel/SidePanelModel.h"

ProjectMaterialsModel::ProjectMaterialsModel(Host host, QObject* parent)
    : ProjectMaterialsModel(std::move(host), Config::baseURL(), parent)
{
}

ProjectMaterialsModel::ProjectMaterialsModel(Host host, QUrl service, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_service(std::move(service))
{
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
    // Held through a QPointer, so a destroyed panel reads as null and open falls back to the
    // desktop's opener.
    m_sidePanel = panel;
}

SidePanelModel* ProjectMaterialsModel::sidePanel() const
{
    return m_sidePanel;
}

QList<ProjectFile> ProjectMaterialsModel::visibleFiles() const
{
    // mid stops at the end of the list, so a shorter or empty list comes back whole.
    return m_files.mid(0, previewCount);
}

int ProjectMaterialsModel::hiddenCount() const
{
    // Seven files leave 3 hidden; two give -2, which is raised to 0. The size is cast to int so
    // that both arguments of std::max have the same type.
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
    // Decimal units with one digit: 1,200,000 bytes read "1.2 MB" in an English locale.
    return locale.formattedDataSize(*file.sizeBytes, 1, QLocale::DataSizeSIFormat);
}

void ProjectMaterialsModel::openMaterials() const
{
    if (m_host.openMaterials)
        m_host.openMaterials();
}

void ProjectMaterialsModel::setLinkDraft(const QString& text)
{
    QString& draft = m_link.text;
    if (text == draft)
        return;
    draft = text;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectMaterialsModel::addLink()
{
    // The untrimmed text is kept apart from the link sent, because clearSentDraft needs it to tell
    // whether the field was edited during the add.
    const QString typed = linkDraft();
    const QString link = trimmedLink();
    if (isAddingLink() || link.isEmpty() || !m_host.addLink)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_link.adding = true;
    // error() shows m_error ahead of m_link.error, so both are cleared; otherwise an earlier
    // upload's line would still show.
    m_link.error.clear();
    m_error.clear();
    Q_EMIT changed();

    // A throw from the host and a refusal it returns both become one answer, so the flag below is
    // reset in either case.
    const HostAnswer answer = HostAnswer::of(co_await attempt(m_host.addLink(link)));
    if (!watch)
        co_return; // the model went with its project's screen
    m_link.adding = false;
    if (answer.done)
        clearSentDraft(m_link.text, typed);
    // The refusal stays with the field, so the card drawn next shows it too.
    m_link.error = answer.error;
    // The one that ends last stands: an upload's line from meanwhile gives way.
    m_error.clear();
    Q_EMIT changed();
}

QCoro::Task<void> ProjectMaterialsModel::upload(QList<QUrl> urls)
{
    if (m_uploading || urls.isEmpty() || !m_host.upload)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Set before the await, so a second upload and a drop are turned away while this one runs.
    m_uploading = true;
    m_link.error.clear();
    m_error.clear();
    Q_EMIT changed();

    const HostAnswer answer = HostAnswer::of(co_await attempt(m_host.upload(std::move(urls))));
    if (!watch)
        co_return;
    m_uploading = false;
    // A link refused while the upload ran loses its line here, even when the upload succeeded,
    // since the upload ended last.
    m_link.error.clear();
    m_error = answer.error;
    Q_EMIT changed();
}
