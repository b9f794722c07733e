/*
 * Answers the Memory tab by forwarding to the screen's model, so no record is stored here and a
 * read gives what the screen holds at that moment. Only the request functions are copied, once, at
 * construction. Changes go back through the screen's own replace and update methods, and the
 * screen's signals are passed on as this source's.
 */
#include "ViewModels/Projects/ProjectScreenMemory.h"

#include "Core/Foundation/Config.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectMaterialOpening.h"

// The constructor makes the new object a child of the screen, which is what lets the next call
// find it and what deletes it in the end. The search ignores names and deeper descendants.
ProjectScreenMemory& ProjectScreenMemory::forScreen(ProjectDetailModel& screen)
{
    if (auto* made = screen.findChild<ProjectScreenMemory*>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    return *new ProjectScreenMemory(screen);
}

ProjectScreenMemory::ProjectScreenMemory(ProjectDetailModel& screen)
    : ProjectMemorySource(&screen)
    , m_screen(screen)
{
    const ProjectDetailModel::Services& env = screen.services();
    m_requests.addLinks = env.edits.addLinks;
    m_requests.upload = env.edits.upload;
    m_requests.deleteFile = env.edits.deleteFile;
    m_requests.addNote = env.edits.addNote;
    m_requests.deleteNote = env.edits.deleteNote;
    m_requests.saveBlocks = env.edits.saveBlocks;
    m_requests.readMemory = env.reads.memory;
    // Signal is joined to signal, so no handler runs here: listeners of this source hear the
    // screen's change directly.
    connect(&screen, &ProjectDetailModel::memoryChanged, this, &ProjectMemorySource::memoryChanged);
    connect(&screen, &ProjectDetailModel::projectChanged, this, &ProjectMemorySource::projectChanged);
}

QString ProjectScreenMemory::slug() const
{
    return m_screen.slug();
}

// Reads headerProject(), while brief() reads project(); each gives an empty string when its record
// is absent.
QString ProjectScreenMemory::projectLabel() const
{
    const std::optional<Project> project = m_screen.headerProject();
    return project ? project->label : QString();
}

QString ProjectScreenMemory::brief() const
{
    const std::optional<Project>& project = m_screen.project();
    return project ? project->brief : QString();
}

ProjectMemoryProfile ProjectScreenMemory::profile() const
{
    return m_screen.overview().memoryProfile();
}

// The reference leads into the screen's own list, so copy what must outlast a replaceFiles().
const QList<ProjectFile>& ProjectScreenMemory::files() const
{
    return m_screen.files();
}

const QMap<QString, QString>& ProjectScreenMemory::memoryBlocks() const
{
    return m_screen.memoryBlocks();
}

const QList<ProjectNote>& ProjectScreenMemory::notes() const
{
    return m_screen.notes();
}

const QList<ProjectKnowledgeNote>& ProjectScreenMemory::knowledgeNotes() const
{
    return m_screen.knowledgeNotes();
}

const QList<ProjectKnowledgeTable>& ProjectScreenMemory::projectTables() const
{
    return m_screen.projectTables();
}

bool ProjectScreenMemory::memoryLoaded() const
{
    return m_screen.memoryLoaded();
}

// The caller's copy of the hold decides how long the screen's work counts as running.
WorkInFlight::Hold ProjectScreenMemory::holdWork()
{
    return m_screen.work().hold();
}

void ProjectScreenMemory::replaceFiles(QList<ProjectFile> files)
{
    m_screen.replaceFiles(std::move(files));
}

void ProjectScreenMemory::replaceNotes(QList<ProjectNote> notes)
{
    m_screen.replaceNotes(std::move(notes));
}

void ProjectScreenMemory::updateMemoryBlocks(const QMap<QString, QString>& saved)
{
    m_screen.updateMemoryBlocks(saved);
}

void ProjectScreenMemory::endMemoryChange()
{
    m_screen.endMemoryChange();
}

// Returns the feed's task without awaiting it, so no code of this object runs after the reload
// ends.
QCoro::Task<void> ProjectScreenMemory::reloadActivity()
{
    return m_screen.feed().reload();
}

QCoro::Task<void> ProjectScreenMemory::retryMemory()
{
    return m_screen.retryOverview();
}

bool ProjectScreenMemory::openAddress(const QString& name, const QString& url)
{
    return ProjectMaterialOpening::open(name, url, m_screen.sidePanel(), Config::baseURL());
}

void ProjectScreenMemory::showOverview()
{
    m_screen.setTab(ProjectTab::Overview);
}
