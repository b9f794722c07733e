/*
 * Moves the wizard from step to step, runs the two analyses and the creation as coroutines, and
 * builds the footer. A press goes through trigger, which checks it against the current footer
 * before calling the step's method. The analyses mark the wizard busy, wait for the service and
 * write the reply only if the wizard still exists. The creation instead works on its own copies,
 * so it can finish without the wizard and touches it only behind a watch. Fields are written
 * before the step that shows them, and the busy flag is cleared last.
 */
#include "ViewModels/Projects/CreateProjectViewModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Projects/ProjectIntakeAnswer.h"
#include "Models/Projects/ProjectIntakePayload.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"


using Action = CreateProjectFooterItem::Action;

// ---- The steps ----------------------------------------------------------------------------

void CreateProjectViewModel::startManual()
{
    if (!validateName())
        return;
    setError({});
    // This replaces the whole profile, so sections drafted earlier are dropped. The input requests
    // and edit marks belonged to that profile and are emptied with it.
    setOverview(ProjectOverview::withDescription(m_description.trimmed()));
    setNeedsInput({});
    setDirtyFields({});
    setStep(ProjectIntakeStep::Review);
    saveDraft();
}

void CreateProjectViewModel::goBackFromQuestions()
{
    setError({});
    // From group 2 this goes to group 1, and from group 0 to the start. Answers are kept either
    // way.
    if (m_questionGroup < 1)
        setStep(ProjectIntakeStep::About);
    else
        setQuestionGroup(m_questionGroup - 1);
    saveDraft();
}

QCoro::Task<void> CreateProjectViewModel::advanceQuestions()
{
    for (const ProjectIntakeQuestion& question : currentQuestions()) {
        // Only the group shown is checked, and an answer made of spaces counts as missing. An
        // empty group has nothing to check and passes.
        if (m_answers.value(question.key).trimmed().isEmpty()) {
            setError(unansweredText);
            co_return;
        }
    }
    setError({});
    // From the last group, and also when no group shows (a draft restored past its
    // questions), the answers go to the service.
    if (m_questionGroup >= questionGroupCount() - 1) {
        // With three groups, index 1 moves on to 2, and index 2 comes here. The count is signed,
        // so with no groups the test reads 0 >= -1 and also comes here. False takes the service's
        // text for all five sections.
        co_await buildOverview(false);
        co_return;
    }
    setQuestionGroup(m_questionGroup + 1);
    saveDraft();
}

void CreateProjectViewModel::backFromReview()
{
    // The group last shown stays, so the owner comes back to it.
    setStep(m_questions.isEmpty() ? ProjectIntakeStep::About : ProjectIntakeStep::Questions);
    saveDraft();
}

// ---- The intake analysis ------------------------------------------------------------------
// An analysis that ends after its wizard has closed changes nothing: the draft the close
// stored stays as it was.

QCoro::Task<void> CreateProjectViewModel::analyzeProject()
{
    // The busy test comes first, so a second press during a run returns before validateName can
    // change the error line.
    if (m_busy || !validateName())
        co_return;
    const QString website = m_website.trimmed();
    const QString description = m_description.trimmed();
    if (website.isEmpty() && description.isEmpty()) {
        setError(nothingToAnalyzeText);
        co_return;
    }
    // Set before the first wait, so no other call can slip in between the test and the flag. Busy
    // goes on before the phase and off after it, so a phase is never announced while the wizard is
    // idle.
    setBusy(true);
    setWorkingPhase(WorkingPhase::Questions);
    setError({});

    // Taken while the wizard is certainly alive and kept in the coroutine's own frame, so it can
    // still be asked after the wizard is gone.
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_service.intakeQuestions(m_label.trimmed(), website, description);
    const Outcome<ProjectIntakeQuestionsResponse> reply = co_await attempt(std::move(request));
    // From here on even m_busy may belong to a destroyed object, so this test has to come before
    // any use of a member.
    if (!watch)
        co_return;
    if (reply && !reply->questions.isEmpty()) {
        // Earlier answers stay under their keys: a question asked again shows its answer.
        setSource(reply->source);
        setQuestions(reply->questions);
        // The old index may lie outside the new list, so it goes back to the first group before
        // the step is shown.
        setQuestionGroup(0);
        setStep(ProjectIntakeStep::Questions);
        saveDraft();
    } else if (reply) {
        // A reply without questions leaves the earlier source, questions and step in place.
        setError(noQuestionsText);
    } else if (reply.failed()) {
        // An outcome with neither a reply nor a failure shows no message, but the phase and the
        // busy flag are still reset below.
        setError(ErrorText::message(reply.failure));
    }
    setWorkingPhase(std::nullopt);
    setBusy(false);
}

QCoro::Task<void> CreateProjectViewModel::buildOverview(bool preserveEdits)
{
    if (m_busy)
        co_return;
    setBusy(true);
    setWorkingPhase(WorkingPhase::Overview);
    setError({});

    const ProjectOverview previous = m_overview;
    QList<ProjectIntakeAnswer> answers;
    // Walks the current questions, not the answer map: the map also keeps answers to questions
    // from earlier readings, which are not to be sent.
    for (const ProjectIntakeQuestion& question : std::as_const(m_questions)) {
        const QString answer = m_answers.value(question.key).trimmed();
        // Blank answers are left out, and the others are sent trimmed while the map keeps them as
        // typed.
        if (!answer.isEmpty())
            answers.append({question.key, answer});
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_service.intakeOverview(m_label.trimmed(), m_website.trimmed(), m_description.trimmed(),
                                            m_source, answers);
    const Outcome<ProjectIntakeOverviewResponse> reply = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (reply) {
        // A reply without a source keeps the one from the first stage.
        if (reply->source)
            setSource(reply->source);
        const ProjectIntakeOverviewDTO& drafted = reply->overview;
        ProjectOverview next;
        next.description = drafted.description;
        next.productAudience = drafted.productAudience;
        next.desiredResult = drafted.desiredResult;
        next.competitors = drafted.competitors;
        next.constraints = drafted.constraints;
        // A refresh keeps what the owner wrote; the service's text replaces the rest.
        if (preserveEdits) {
            // With only "competitors" marked as edited, that section gets its earlier text back
            // and the other four keep the service's.
            for (const auto& field : ProjectIntakePayload::draftedFields())
                if (m_dirtyFields.contains(field.wire))
                    next.*field.path = previous.*field.path;
        }
        setOverview(std::move(next));
        setNeedsInput(reply->needsInput);
        setStep(ProjectIntakeStep::Review);
        saveDraft();
    } else if (reply.failed()) {
        setError(ErrorText::message(reply.failure));
    }
    setWorkingPhase(std::nullopt);
    setBusy(false);
}

// ---- The creation -------------------------------------------------------------------------

QCoro::Task<void> CreateProjectViewModel::create()
{
    if (m_busy || !validateName())
        co_return;
    // Checked before anything is sent, so a profile that is too long leaves the wizard idle and
    // ready to be shortened.
    if (!ProjectOverviewCodec::fitsStorage(m_overview)) {
        setError(profileTooLongText);
        co_return;
    }
    setBusy(true);
    setError({});
    setWarnings({});
    // What is created is what the owner confirmed: later edits of the links or files do
    // not change it.
    Creation creation{m_service, m_navigation, m_label.trimmed(), m_overview, m_creationRequestID,
                      m_source,  parsedLinks(), m_files};
    // Nothing may follow this wait: the wizard can be gone by the time it resumes.
    co_await runCreation(std::move(creation), this, m_lifetime.watch());
}

QCoro::Task<void> CreateProjectViewModel::runCreation(Creation creation, CreateProjectViewModel* wizard,
                                                      Lifetime::Watch watch)
{
    // Creation is a by-value parameter, so it lives in the coroutine frame and this reference
    // holds across the waits.
    const ProjectService& service = creation.projects;
    auto request = service.create(creation.label, creation.overview, creation.requestID, creation.source);
    const Outcome<ProjectCreateResponse> created = co_await attempt(std::move(request));
    if (!created) {
        // The step, the draft and the request id stay for the next attempt.
        if (watch) {
            if (created.failed())
                wizard->setError(ErrorText::message(created.failure));
            wizard->setBusy(false);
        }
        co_return;
    }
    const Project project = created->project;

    // What did not land is told on the people step, one line each (a file refused is a line
    // of its own); the flow goes on regardless.
    QStringList warnings;
    // The list grows locally and is handed over whole at each warning. Once the wizard has closed,
    // lines are still collected but not shown.
    const auto warn = [&](const QStringList& lines) {
        warnings.append(lines);
        if (watch)
            wizard->setWarnings(warnings);
    };
    // Links and files are sent under the slug the service returned, so both have to wait for the
    // creation's reply. An empty list sends no request.
    if (!creation.links.isEmpty()) {
        const Outcome<QList<ProjectFile>> added = co_await attempt(service.addLinks(project.slug, creation.links));
        if (added.failed())
            warn({linksNotSavedText});
    }
    if (!creation.files.isEmpty()) {
        const Outcome<ProjectUploadResponse> uploaded =
            co_await attempt(service.upload(project.slug, creation.files));
        // A failed upload gives a single line. An upload that went through may still carry an
        // optional list of refused files, which has to be present and not empty before its lines
        // are added.
        if (uploaded.failed()) {
            warn({filesNotUploadedText});
        } else if (uploaded && uploaded->failed && !uploaded->failed->isEmpty()) {
            warn(uploaded->failureLines());
        }
    }

    if (creation.navigation)
        co_await creation.navigation->directory().loadProjects(true);
    // Tested again because the directory can go away during the load, which turns this pointer
    // null.
    if (creation.navigation) {
        creation.navigation->expandProject(project.slug);
        creation.navigation->directory().setProjectRoster(project.slug, {});
    }
    if (watch) {
        // Written before the step, since the people step's actions do nothing without a created
        // project.
        wizard->setCreatedProject(project);
        // The old id belongs to the project that now exists; another creation must not be sent
        // under it.
        wizard->setCreationRequestID(newCreationRequestID());
        // Set before the draft is removed: on this step saveDraft does nothing, so a later save or
        // the close cannot bring the draft back.
        wizard->setStep(ProjectIntakeStep::People);
    }
    // Also the draft that closing the wizard stored meanwhile: it described this project.
    ProjectIntakeDraftStore::forget();
    // The signals sent above can run slots, so the watch is asked once more.
    if (watch)
        wizard->setBusy(false);
}

// ---- The footer ---------------------------------------------------------------------------

QList<CreateProjectFooterItem> CreateProjectViewModel::footer() const
{
    using Item = CreateProjectFooterItem;
    using Kind = Item::Kind;
    using Style = Item::Style;
    // The primary style also sets the default flag, which is how pressDefault finds the button for
    // Return.
    const auto button = [](Action action, Style style, QString title, QString symbol, bool enabled) {
        return Item{Kind::Button, action, style, std::move(title), std::move(symbol), enabled, style == Style::Primary};
    };
    const Item space{Kind::Space};
    const bool idle = !m_busy;
    switch (m_step) {
    case ProjectIntakeStep::About:
        return {Item{Kind::Hint, Action::None, Style::Text, footerHintText, QStringLiteral("checkmark")},
                space,
                button(Action::FillManually, Style::Text, QStringLiteral("Fill manually"), {}, idle),
                button(Action::Analyze, Style::Primary,
                       m_busy ? QStringLiteral("Analyzing\u2026") : QStringLiteral("Analyze project"),
                       QStringLiteral("arrow.right"), idle)};
    case ProjectIntakeStep::Questions: {
        // The same test as in advanceQuestions, so the title matches what the press does: with two
        // groups, index 0 reads "Next questions" and index 1 "Build profile".
        const bool last = m_questionGroup >= questionGroupCount() - 1;
        const QString title = !last ? QStringLiteral("Next questions")
            : m_busy               ? QStringLiteral("Writing\u2026")
                                   : QStringLiteral("Build profile");
        // Back stays enabled during an analysis, since it changes only the step or group and
        // starts no request.
        return {button(Action::BackFromQuestions, Style::Secondary, QStringLiteral("Back"),
                       QStringLiteral("arrow.left"), true),
                space, button(Action::AdvanceQuestions, Style::Primary, title, QStringLiteral("arrow.right"), idle)};
    }
    case ProjectIntakeStep::Review: {
        QList<Item> row{button(Action::BackFromReview, Style::Secondary, QStringLiteral("Back"),
                               QStringLiteral("arrow.left"), true)};
        // A refresh sends the answers again, so a profile filled in by hand without any questions
        // gets no such button.
        if (!m_questions.isEmpty())
            row.append(button(Action::Refresh, Style::Secondary,
                              m_busy ? QStringLiteral("Refreshing\u2026") : QStringLiteral("Refresh suggestions"),
                              QStringLiteral("arrow.clockwise"), idle));
        row.append(space);
        row.append(button(Action::Create, Style::Primary,
                          m_busy ? QStringLiteral("Creating\u2026") : QStringLiteral("Create project"),
                          QStringLiteral("arrow.right"), idle));
        return row;
    }
    case ProjectIntakeStep::People:
        break;
    }
    return {};
}

void CreateProjectViewModel::trigger(Action action)
{
    // Built afresh, so the press is judged by the present state and not by what was last drawn. An
    // action from another step, or of a disabled button, is ignored.
    const QList<CreateProjectFooterItem> row = footer();
    const bool pressable = std::any_of(row.cbegin(), row.cend(), [action](const CreateProjectFooterItem& item) {
        return item.kind == CreateProjectFooterItem::Kind::Button && item.action == action && item.enabled;
    });
    if (!pressable)
        return;
    // The asynchronous ones run on by themselves.
    switch (action) {
    case Action::FillManually:
        startManual();
        break;
    case Action::Analyze:
        // The returned task is dropped on purpose: a QCoro task starts when called, and destroying
        // its handle does not stop it.
        analyzeProject();
        break;
    case Action::BackFromQuestions:
        goBackFromQuestions();
        break;
    case Action::AdvanceQuestions:
        advanceQuestions();
        break;
    case Action::BackFromReview:
        backFromReview();
        break;
    case Action::Refresh:
        buildOverview(true);
        // True keeps the sections the owner has edited.
        break;
    case Action::Create:
        create();
        break;
    case Action::None:
        break;
    }
}

void CreateProjectViewModel::pressDefault()
{
    // This step has no footer row, so its default action is handled before the search.
    if (m_step == ProjectIntakeStep::People) {
        openCreatedProject();
        return;
    }
    for (const CreateProjectFooterItem& item : footer()) {
        if (item.kind == CreateProjectFooterItem::Kind::Button && item.isDefault) {
            // A disabled primary button is still found here, and trigger then refuses it.
            trigger(item.action);
            return;
        }
    }
}

// ---- The people step ----------------------------------------------------------------------

void CreateProjectViewModel::openCreatedProject()
{
    if (!m_createdProject || !m_navigation)
        return;
    // Leaving the detail screens also forgets the selected project: the new one is
    // selected last. The wizard goes with its screen, so nothing of it is read after.
    const QString slug = m_createdProject->slug;
    // Copied to a local because m_navigation goes with the wizard, which closing the detail
    // screens can end.
    DirectoryNavigation* navigation = m_navigation;
    navigation->closeDetailScreens();
    navigation->setTab(SidebarTab::Projects);
    navigation->setSelectedId(std::nullopt);
    navigation->setSelectedProjectSlug(slug);
}

void CreateProjectViewModel::createEmployeeForProject()
{
    if (!m_createdProject || !m_navigation)
        return;
    // Copied, so the slug and label passed on stay valid even if the call ends the wizard.
    const Project project = *m_createdProject;
    m_navigation->startCreateAgentForProject(project.slug, project.label);
}
