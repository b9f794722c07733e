/*
 * Holds the wizard's fields and the ways they change outside the flow: typed texts, answers,
 * profile sections, picked files and the draft. Public edits end in the private writers at the
 * bottom, which store a value and emit its signal when it differs; the typed texts do the same in
 * their own setters. An edit of a text, an answer or a profile section then stores the whole draft
 * through saveDraft, while a change of files stores nothing. restoreDraft runs the other way,
 * writing the fields first and the step last. The flow's steps and coroutines use the same
 * writers, so a field has one place that announces it.
 */
#include "ViewModels/Projects/CreateProjectViewModel.h"

#include "Models/Projects/ProjectIntakeDraft.h"
#include "Models/Projects/ProjectIntakePayload.h"
#include "Models/Projects/ProjectIntakeQuestionGroups.h"
#include "Models/Projects/ProjectLinks.h"
#include "Models/Projects/ProjectSlug.h"
#include "Models/Text/Graphemes.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "Services/Projects/ProjectUploader.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"

#include <QUuid>

namespace {

// The drafted section of that wire key, if it is one.
QString ProjectOverview::*draftedPath(QStringView key)
{
    // The wire key is matched against the table that buildOverview also walks, so a section added
    // there is reachable from both. The result is a pointer to a member, which lets the getter and
    // the setter share this lookup.
    for (const auto& field : ProjectIntakePayload::draftedFields())
        if (key == field.wire)
            return field.path;
    // Null means the key is not a drafted section; callers must test it before applying it to an
    // overview.
    return nullptr;
}

} // namespace

// The request id is made here, so even a first attempt without a stored draft has one.
// restoreDraft replaces it with the id kept in the draft.
CreateProjectViewModel::CreateProjectViewModel(DirectoryNavigation& navigation, std::function<void()> onClose,
                                               Services services, QObject* parent)
    : QObject(parent)
    , m_navigation(&navigation)
    , m_onClose(std::move(onClose))
    , m_service(std::move(services.projects))
    , m_creationRequestID(newCreationRequestID())
{
}

CreateProjectViewModel::~CreateProjectViewModel()
{
    // Coroutines still waiting on the service hold a watch on this lifetime. Ending it first makes
    // them see the wizard as gone before its fields are destroyed.
    m_lifetime.end();
}

QString CreateProjectViewModel::newCreationRequestID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QDateTime CreateProjectViewModel::now() const
{
    return QDateTime::currentDateTimeUtc();
}

// ---- The typed texts ----------------------------------------------------------------------
// Each change is kept at once: every keystroke stores the whole draft.

void CreateProjectViewModel::setLabel(const QString& text)
{
    // Setting the text already held stops here, with no signal and no draft write, so a field that
    // echoes its value back starts no loop.
    if (!changes(m_label, text))
        return;
    Q_EMIT labelChanged();
    saveDraft();
}

void CreateProjectViewModel::setWebsite(const QString& text)
{
    if (!changes(m_website, text))
        return;
    Q_EMIT websiteChanged();
    saveDraft();
}

void CreateProjectViewModel::setDescription(const QString& text)
{
    if (!changes(m_description, text))
        return;
    Q_EMIT descriptionChanged();
    saveDraft();
}

void CreateProjectViewModel::setLinks(const QString& text)
{
    if (!changes(m_links, text))
        return;
    Q_EMIT linksChanged();
    saveDraft();
}

// ---- Questions ----------------------------------------------------------------------------

qsizetype CreateProjectViewModel::questionGroupCount() const
{
    return ProjectIntakeQuestionGroups::split(m_questions).size();
}

QList<ProjectIntakeQuestion> CreateProjectViewModel::currentQuestions() const
{
    const auto groups = ProjectIntakeQuestionGroups::split(m_questions);
    // restoreDraft writes the stored group number without checking it against the questions, so
    // the index is checked here. With three groups, 0 to 2 are valid and 3 gives an empty list.
    if (m_questionGroup < 0 || m_questionGroup >= groups.size())
        return {};
    return groups.at(m_questionGroup);
}

QString CreateProjectViewModel::customAnswer(const ProjectIntakeQuestion& question) const
{
    const QString answer = m_answers.value(question.key);
    // With the options Yes and No, the answer Maybe is returned as typed, while No gives an empty
    // text. Chips and typed text share one entry per question, so typing exactly No is the same as
    // choosing that chip.
    return question.options.contains(answer) ? QString() : answer;
}

void CreateProjectViewModel::setCustomAnswer(const ProjectIntakeQuestion& question, const QString& text)
{
    storeAnswer(question.key, text);
}

void CreateProjectViewModel::chooseOption(const ProjectIntakeQuestion& question, const QString& option)
{
    storeAnswer(question.key, option);
}

bool CreateProjectViewModel::isChosen(const ProjectIntakeQuestion& question, const QString& option) const
{
    // Looked up with constFind, so a missing answer differs from an empty one; value() would
    // return an empty text for both.
    const auto answer = m_answers.constFind(question.key);
    return answer != m_answers.cend() && *answer == option;
}

void CreateProjectViewModel::storeAnswer(const QString& key, const QString& text)
{
    const auto current = m_answers.constFind(key);
    // A missing entry counts as a change even when the text is empty, so an emptied field is
    // recorded as an answer.
    if (current == m_answers.cend() || *current != text) {
        // The change is made on a copy because setAnswers compares the new map with the one held
        // to decide whether to emit.
        QMap<QString, QString> answers = m_answers;
        answers.insert(key, text);
        setAnswers(std::move(answers));
    }
    // Reached for an unchanged answer too: choosing the same option again still clears the error
    // line.
    setError({});
    saveDraft();
}

// ---- Profile and materials ----------------------------------------------------------------

QString CreateProjectViewModel::overviewField(QStringView key) const
{
    const auto path = draftedPath(key);
    return path ? m_overview.*path : QString();
}

void CreateProjectViewModel::setOverviewField(QStringView key, const QString& value)
{
    const auto path = draftedPath(key);
    // Writing the same text back ends here, so it does not mark the section as edited.
    if (!path || m_overview.*path == value)
        return;
    ProjectOverview overview = m_overview;
    overview.*path = value;
    setOverview(std::move(overview));
    // These marks decide which sections buildOverview(true) leaves alone when suggestions are
    // refreshed.
    QSet<QString> dirty = m_dirtyFields;
    dirty.insert(key.toString());
    setDirtyFields(std::move(dirty));
    QStringList needed = m_needsInput;
    // The section has been handled by hand, so its request for input goes, including repeated
    // entries of the key.
    needed.removeAll(key.toString());
    setNeedsInput(std::move(needed));
    saveDraft();
}

void CreateProjectViewModel::addSelectedFiles(const QList<QUrl>& urls)
{
    // The files held and the new ones are selected together, held ones first, so duplicates and
    // the limit are judged across separate picks.
    const ProjectUploader::Selection kept = ProjectUploader::selection(m_files + urls);
    setFiles(kept.acceptedFiles);
    // A pick with nothing skipped clears whatever error was showing.
    setError(kept.skippedCount > 0 ? tooManyFilesText : QString());
}

void CreateProjectViewModel::removeSelectedFile(const QUrl& url)
{
    // Compared by standardized path, so a differently written address of the same file still
    // matches.
    const QString path = ProjectUploader::standardizedPath(url);
    QList<QUrl> files = m_files;
    files.removeIf([&path](const QUrl& file) { return ProjectUploader::standardizedPath(file) == path; });
    setFiles(std::move(files));
    setError({});
}

std::optional<QString> CreateProjectViewModel::normalizedWebsiteLink() const
{
    return ProjectLinks::websiteLink(m_source, m_website);
}

QStringList CreateProjectViewModel::parsedLinks() const
{
    return ProjectLinks::parsed(m_links, normalizedWebsiteLink());
}

// ---- Name ---------------------------------------------------------------------------------

bool CreateProjectViewModel::validateName()
{
    const QString name = m_label.trimmed();
    // Counted in graphemes, not UTF-16 units: an e followed by a combining accent is two units but
    // one character, so that name is too short. On success the error line is left as it is; the
    // callers clear it.
    if (Graphemes::count(name) < minimumNameLength) {
        setError(nameTooShortText);
        return false;
    }
    if (ProjectSlug::from(name).isEmpty()) {
        setError(nameWithoutAddressText);
        return false;
    }
    return true;
}

// ---- Draft and lifecycle ------------------------------------------------------------------

void CreateProjectViewModel::saveDraft()
{
    // The project exists: its draft is gone and stays gone.
    if (m_step == ProjectIntakeStep::People)
        return;
    ProjectIntakeDraft draft;
    draft.step = ProjectIntakeSteps::rawValue(m_step);
    draft.label = m_label;
    draft.website = m_website;
    draft.description = m_description;
    draft.links = m_links;
    draft.source = m_source;
    draft.questions = m_questions;
    draft.questionGroup = m_questionGroup;
    draft.answers = m_answers;
    draft.overview = m_overview;
    draft.needsInput = m_needsInput;
    draft.dirtyFields = m_dirtyFields;
    // Kept with the draft, so a creation tried again after a restore carries the same id.
    draft.creationRequestID = m_creationRequestID;
    ProjectIntakeDraftStore::keep(draft, now()); // written off the main thread, coalesced
}

void CreateProjectViewModel::restoreDraft()
{
    const std::optional<ProjectIntakeDraft> draft = ProjectIntakeDraftStore::load(now());
    if (!draft)
        return;
    // Written without the saves of the typed texts: one save follows, below.
    bool typedChanged = false;
    // Going through setLabel and its siblings would call saveDraft after the first text, storing
    // the new label beside fields not yet restored.
    const auto restoreText = [&typedChanged, this](QString& field, const QString& value, void (CreateProjectViewModel::*signal)()) {
        if (!changes(field, value))
            return;
        typedChanged = true;
        Q_EMIT(this->*signal)();
    };
    restoreText(m_label, draft->label, &CreateProjectViewModel::labelChanged);
    restoreText(m_website, draft->website, &CreateProjectViewModel::websiteChanged);
    restoreText(m_description, draft->description, &CreateProjectViewModel::descriptionChanged);
    restoreText(m_links, draft->links, &CreateProjectViewModel::linksChanged);
    setSource(draft->source);
    setQuestions(draft->questions);
    setQuestionGroup(draft->questionGroup);
    setAnswers(draft->answers);
    setOverview(draft->restoredOverview());
    setNeedsInput(draft->needsInput);
    setDirtyFields(draft->dirtyFields);
    setCreationRequestID(draft->creationRequestID);
    // Last, so a listener to the step finds the questions, group, answers and profile already in
    // place.
    setStep(draft->restoredStep());
    // A restored text counts as a change of it: the draft is stored again, stamped now.
    if (typedChanged)
        saveDraft();
}

void CreateProjectViewModel::close()
{
    saveDraft();
    // Leaving may end this wizard: nothing of it is touched after.
    const std::function<void()> leave = m_onClose;
    // The local copy is called because the member could be destroyed while it runs. An empty
    // function is skipped, since calling it would throw.
    if (leave)
        leave();
}

// ---- Field writers ------------------------------------------------------------------------

void CreateProjectViewModel::setStep(ProjectIntakeStep step)
{
    // The field already holds the new value when the signal goes out, so a slot that reads the
    // getter sees it. The writers below follow the same order.
    if (changes(m_step, step))
        Q_EMIT stepChanged();
}

void CreateProjectViewModel::setFiles(QList<QUrl> files)
{
    if (changes(m_files, std::move(files)))
        Q_EMIT filesChanged();
}

void CreateProjectViewModel::setSource(std::optional<ProjectIntakeSource> source)
{
    if (changes(m_source, std::move(source)))
        Q_EMIT sourceChanged();
}

void CreateProjectViewModel::setQuestions(QList<ProjectIntakeQuestion> questions)
{
    if (changes(m_questions, std::move(questions)))
        Q_EMIT questionsChanged();
}

void CreateProjectViewModel::setQuestionGroup(int group)
{
    // No range check here; currentQuestions copes with a number outside the groups.
    if (changes(m_questionGroup, group))
        Q_EMIT questionGroupChanged();
}

void CreateProjectViewModel::setAnswers(QMap<QString, QString> answers)
{
    if (changes(m_answers, std::move(answers)))
        Q_EMIT answersChanged();
}

void CreateProjectViewModel::setOverview(ProjectOverview overview)
{
    if (changes(m_overview, std::move(overview)))
        Q_EMIT overviewChanged();
}

void CreateProjectViewModel::setNeedsInput(QStringList keys)
{
    if (changes(m_needsInput, std::move(keys)))
        Q_EMIT needsInputChanged();
}

void CreateProjectViewModel::setDirtyFields(QSet<QString> keys)
{
    if (changes(m_dirtyFields, std::move(keys)))
        Q_EMIT dirtyFieldsChanged();
}

void CreateProjectViewModel::setCreationRequestID(QString id)
{
    if (changes(m_creationRequestID, std::move(id)))
        Q_EMIT creationRequestIDChanged();
}

void CreateProjectViewModel::setCreatedProject(std::optional<Project> project)
{
    if (changes(m_createdProject, std::move(project)))
        Q_EMIT createdProjectChanged();
}

void CreateProjectViewModel::setBusy(bool on)
{
    if (changes(m_busy, on))
        Q_EMIT busyChanged();
}

void CreateProjectViewModel::setWorkingPhase(std::optional<WorkingPhase> phase)
{
    if (changes(m_workingPhase, phase))
        Q_EMIT workingPhaseChanged();
}

void CreateProjectViewModel::setError(const QString& text)
{
    // An empty text clears the line, and repeating the message already shown emits nothing.
    if (changes(m_error, text))
        Q_EMIT errorChanged();
}

void CreateProjectViewModel::setWarnings(QStringList warnings)
{
    if (changes(m_warnings, std::move(warnings)))
        Q_EMIT warningsChanged();
}
