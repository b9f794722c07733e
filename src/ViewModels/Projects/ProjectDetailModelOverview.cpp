// The project screen's overview: saving the brief and the profile, reading the profile again,
// and adding links and files to the materials.
#include "ViewModels/Projects/ProjectDetailModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/TypedLink.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Agents/AgentDirectory.h"

namespace {

// Carries the overview's edits to the service and takes the answers back into the model. Each
// coroutine takes a lifetime watch before it waits and returns without touching the model if that
// watch has lapsed. The three writes also hold the screen's work in flight, and return a text to
// show or nothing. After a write that went through, they start a feed reload without waiting for
// it. retryOverview reads the memory again, which makes saving possible after a failed load.
const QString sharedBlock = QStringLiteral("shared_md");

ProjectOverview trimmedOverview(const ProjectOverview& edited)
{
    ProjectOverview trimmed = edited;
    trimmed.description = trimmed.description.trimmed();
    // `path` is a pointer to member, so the codec's field table decides which sections are
    // trimmed, here and in withProfileOf.
    for (const ProjectOverviewCodec::DocumentField& field : ProjectOverviewCodec::fields())
        trimmed.*field.path = (trimmed.*field.path).trimmed();
    return trimmed;
}

// The brief as stored: empty while no project is loaded.
QString storedBrief(const std::optional<Project>& project)
{
    return project ? project->brief : QString();
}

// The profile document as stored. A project without one holds what an empty profile writes,
// so a save that leaves the profile empty writes no empty document over nothing.
QString storedDocument(const QMap<QString, QString>& blocks)
{
    // Looks the key up instead of taking a default, so that a missing block is told from one
    // stored empty.
    const auto stored = blocks.constFind(sharedBlock);
    return stored != blocks.cend() ? *stored : ProjectOverviewCodec::serialize(ProjectOverview());
}

// `into` with the eight profile sections of `from`; its description stays.
ProjectOverview withProfileOf(ProjectOverview into, const ProjectOverview& from)
{
    for (const ProjectOverviewCodec::DocumentField& field : ProjectOverviewCodec::fields())
        into.*field.path = from.*field.path;
    return into;
}

} // namespace

QCoro::Task<std::optional<QString>> ProjectDetailModel::saveOverview(ProjectOverview edited)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_work.hold();
    // The flag is set further down with no wait in between, so two saves cannot both get past this
    // check.
    if (m_overviewSaving)
        co_return alreadySavingText;
    // A profile that never loaded would be compared with, and written over, an empty stand-in.
    if (!m_overviewReady)
        co_return contextLoadFailedText;
    // Trimming comes before the limits and the comparison: "  abc " over a stored "abc" is no
    // change, and blanks at the ends do not count towards a limit. A text of exactly the limit
    // passes.
    const ProjectOverview trimmed = trimmedOverview(edited);
    const QString document = ProjectOverviewCodec::serialize(trimmed);
    if (trimmed.description.size() > ProjectOverviewCodec::descriptionLimit
        || document.size() > ProjectOverviewCodec::documentLimit)
        co_return overLimitText;

    const bool descriptionChanged = trimmed.description != storedBrief(m_project);
    const bool profileChanged = document != storedDocument(m_memoryBlocks);
    if (!descriptionChanged && !profileChanged) {
        // Nothing to write, but the overview shown may still differ from the stored one and is
        // brought in line.
        if (changes(m_overview, trimmed))
            Q_EMIT memoryChanged();
        co_return std::nullopt;
    }

    const Lifetime::Watch watch = m_lifetime.watch();
    // Copies, as the two writes run one after the other with waits in between.
    const ProjectOverviewEdits edits = m_env.edits;
    const QString slug = m_slug;
    const CancellationToken token = m_lifetime.token();
    setOverviewSaving(true);
    QStringList failures;
    std::exception_ptr briefFailure;
    std::exception_ptr contextFailure;
    // Starts from what shows, and each half is replaced only once it is stored. If the brief is
    // saved and the profile refused, the screen gets the new description with the old sections.
    ProjectOverview result = m_overview;
    bool briefSaved = false;

    if (descriptionChanged) {
        const Outcome<Project> saved = co_await attempt(edits.updateBrief(slug, trimmed.description, token));
        // The model is gone, so there is no one left to report to.
        if (!watch)
            co_return std::nullopt;
        if (saved) {
            m_project = *saved;
            m_directory.setProject(*saved);
            // Takes the brief as the service returned it, not as it was typed.
            result.description = saved->brief;
            briefSaved = true;
            Q_EMIT projectChanged();
        } else {
            // A refused brief does not stop the profile below from being written.
            failures.append(briefFailedText);
            briefFailure = saved.failure;
        }
    } else {
        result.description = trimmed.description;
    }

    if (profileChanged) {
        QMap<QString, QString> blocks;
        blocks.insert(sharedBlock, document);
        const Outcome<void> stored = co_await attempt(edits.saveBlocks(slug, std::move(blocks), token));
        if (!watch)
            co_return std::nullopt;
        if (stored) {
            // The next save compares with this document, so saving the same text again sends
            // nothing. Other blocks stay as they are.
            m_memoryBlocks.insert(sharedBlock, document);
            result = withProfileOf(result, trimmed);
        } else {
            // The profile shown stays the stored one; the editor keeps the owner's text.
            failures.append(contextFailedText);
            contextFailure = stored.failure;
        }
        // One stored half is enough to bring the feed up to date.
        if (stored || briefSaved) {
            auto reloading = m_feed->reload();
        }
    } else {
        result = withProfileOf(result, trimmed);
        if (briefSaved) {
            auto reloading = m_feed->reload();
        }
    }
    m_overview = result;
    Q_EMIT memoryChanged();

    // When both writes fail, the two texts stand one after the other with a space between; when
    // neither does, the empty text clears an earlier error.
    const QString failureText = failures.join(QLatin1Char(' '));
    setError(failureText);
    setOverviewSaving(false);
    // Comes last: after the handler has run only the local failureText is read.
    signOutOnUnauthorized({briefFailure, contextFailure});
    if (failureText.isEmpty())
        co_return std::nullopt;
    co_return failureText;
}

// Reads the whole memory again but leaves the files alone, and has no ticket, only the lifetime
// watch.
QCoro::Task<void> ProjectDetailModel::retryOverview()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    setOverviewState(false, false);
    const Outcome<ProjectMemoryResponse> memory = co_await attempt(m_env.reads.memory(m_slug, m_lifetime.token()));
    if (!watch)
        co_return;
    if (!memory) {
        setOverviewState(false, true);
        setError(contextLoadFailedText);
        signOutOnUnauthorized({memory.failure});
        co_return;
    }
    m_memoryBlocks = memory->blocks.value_or(QMap<QString, QString>());
    // Notes and tables the reply lacks keep their old values, unlike in takeMemory, while missing
    // blocks become empty.
    if (memory->notes)
        m_notes = *memory->notes;
    if (memory->knowledgeNotes)
        m_knowledgeNotes = *memory->knowledgeNotes;
    if (memory->tables)
        m_projectTables = *memory->tables;
    // The project may be absent here, so the description already shown stands in for its brief.
    const QString description = m_project ? m_project->brief : m_overview.description;
    m_overview = ProjectOverviewCodec::parse(m_memoryBlocks.value(sharedBlock), description);
    m_memoryLoaded = true;
    m_overviewReady = true;
    m_overviewLoadFailed = false;
    Q_EMIT memoryChanged();
    setError(QString());
}

QCoro::Task<std::optional<QString>> ProjectDetailModel::addOverviewLink(QString text)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_work.hold();
    const TypedLink typed = TypedLink::read(text);
    // Text without a typed scheme is turned down before any request is made.
    if (!typed.schemeTyped)
        co_return linkSchemeText;
    const QString address = typed.address;
    const Lifetime::Watch watch = m_lifetime.watch();
    QStringList links;
    links.append(address);
    const Outcome<QList<ProjectFile>> files = co_await attempt(m_env.edits.addLinks(m_slug, std::move(links), m_lifetime.token()));
    if (!watch)
        co_return std::nullopt;
    if (!files) {
        setError(linkFailedText);
        signOutOnUnauthorized({files.failure});
        co_return linkFailedText;
    }
    // The reply is taken as the whole list of materials, not as the one link added.
    m_files = *files;
    Q_EMIT memoryChanged();
    setError(QString());
    auto reloading = m_feed->reload();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> ProjectDetailModel::uploadOverviewFiles(QList<QUrl> files)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_work.hold();
    // An empty choice is no error and sends nothing.
    if (files.isEmpty())
        co_return std::nullopt;
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<ProjectUploadResponse> reply =
        co_await attempt(m_env.edits.upload(m_slug, std::move(files), m_lifetime.token()));
    if (!watch)
        co_return std::nullopt;
    if (!reply) {
        setError(uploadFailedText);
        signOutOnUnauthorized({reply.failure});
        co_return uploadFailedText;
    }
    // A reply without a list leaves the materials shown as they are.
    if (reply->files) {
        m_files = *reply->files;
        Q_EMIT memoryChanged();
    }
    auto reloading = m_feed->reload();
    // A reply can succeed and still name files that failed. Two such lines are joined by the
    // middle dot and returned; none gives an empty text, which clears the error and counts as
    // success.
    const QString failureText = reply->failureLines().join(QStringLiteral(" \u00B7 "));
    setError(failureText);
    if (failureText.isEmpty())
        co_return std::nullopt;
    co_return failureText;
}
