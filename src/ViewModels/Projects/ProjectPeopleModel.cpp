/*
 * Removes and adds project members and opens chats with them. A change to the roster goes to the
 * service first; its answer then updates the screen's members, the agent directory and the
 * activity feed, in that order. Requests can outlast this model, so code that resumes after a wait
 * checks a lifetime watch or a guarded pointer before it touches the model or the screen, and
 * otherwise updates just the directory.
 */
#include "ViewModels/Projects/ProjectPeopleModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Projects/ProjectMemberTexts.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectFailure.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"

ProjectPeopleModel::ProjectPeopleModel(ProjectDetailModel& screen, QObject* parent) : QObject(parent), m_screen(screen)
{
}

ProjectPeopleModel::~ProjectPeopleModel()
{
    // From here the watches read false, so a coroutine that resumes later leaves this model alone.
    m_lifetime.end();
}

const QList<ProjectMember>& ProjectPeopleModel::members() const
{
    return m_screen.members();
}

void ProjectPeopleModel::askToRemove(const ProjectMember& member)
{
    // Asking about a second member replaces the first question.
    m_pendingRemoval = member;
    Q_EMIT changed();
}

void ProjectPeopleModel::dismissRemoval()
{
    if (!m_pendingRemoval)
        return;
    m_pendingRemoval.reset();
    Q_EMIT changed();
}

// Empty while no removal is pending.
QString ProjectPeopleModel::removalTitle() const
{
    if (!m_pendingRemoval)
        return QString();
    const std::optional<Project> project = m_screen.project();
    return QStringLiteral("Remove ") + ProjectMemberTexts::title(*m_pendingRemoval) + QStringLiteral(" from ")
        + (project ? project->label : QString()) + QLatin1Char('?');
}

void ProjectPeopleModel::confirmRemoval()
{
    if (!m_pendingRemoval)
        return;
    // Copied out because the reset destroys the pending value. Resetting before the request also
    // makes a second confirmation do nothing.
    const ProjectMember member = *m_pendingRemoval;
    m_pendingRemoval.reset();
    Q_EMIT changed();
    auto removing = remove(member);
}

QCoro::Task<void> ProjectPeopleModel::remove(ProjectMember member)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const auto send = m_screen.services().changes.removeMember;
    // A second removal of the same member is ignored while the first runs; different members can
    // be removed at the same time.
    if (isRemoving(member.id) || !send)
        co_return;
    // The watch, directory, slug and sign-out callback are taken before the wait, as the model and
    // its screen may be gone after it.
    const Lifetime::Watch watch = m_lifetime.watch();
    const QPointer<AgentDirectory> directory(&m_screen.directory());
    const QString slug = m_screen.slug();
    const auto signOut = m_screen.services().onUnauthorized;
    m_removing.insert(member.id);
    Q_EMIT changed();

    // Not cancelled with the screen: the participant leaves the project either way.
    const Outcome<ProjectMembersMutationResponse> answer =
        co_await attempt(send(slug, member.id, CancellationToken()));
    // With the model gone, just the locals are used: a good answer updates the directory, and an
    // unreadable one makes it load the projects again.
    if (!watch) {
        if (answer) {
            auto telling = tellDirectory(directory, slug, answer->members);
        } else if (directory && ProjectFailure::isUnreadableReply(answer.failure)) {
            auto reloading = directory->loadProjects(true);
        } else if (signOut && ProjectFailure::isUnauthorized(answer.failure)) {
            signOut(); // the screen went while the removal ran; the session is gone all the same
        }
        co_return;
    }
    // Cleared before the outcome is looked at, so a failed or cancelled removal can be tried
    // again.
    m_removing.remove(member.id);
    Q_EMIT changed();
    if (answer) {
        co_await applyRosterMutation(*answer);
        co_return;
    }
    if (answer.cancelled())
        co_return;
    // The removal may have gone through although its reply could not be read, so the roster is
    // read again.
    if (ProjectFailure::isUnreadableReply(answer.failure)) {
        co_await reread(ErrorText::message(answer.failure));
        co_return;
    }
    // A refusal with a text of its own shows that text, other failures the general one. The error
    // is set first because the sign-out may end the screen.
    m_screen.setError(ProjectFailure::rosterRefusal(answer.failure).value_or(removeFailedText));
    m_screen.signOutOnUnauthorized({answer.failure}); // may end the screen and this model
}

// Shared by a removal and by the add sheet. The screen shows the new roster before the first wait;
// the directory and the feed follow.
QCoro::Task<void> ProjectPeopleModel::applyRosterMutation(ProjectMembersMutationResponse reply)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_screen.replaceMembers(reply.members);
    // Warnings from an earlier change are replaced, and a reply without any empties the list.
    m_warnings = reply.warnings.value_or(QStringList());
    m_screen.setError(QString());
    Q_EMIT changed();
    auto telling = tellDirectory(QPointer<AgentDirectory>(&m_screen.directory()), m_screen.slug(), reply.members);
    co_await telling;
    // The model may have ended while the directory loaded, and the feed is reached through its
    // screen.
    if (!watch)
        co_return;
    auto feed = m_screen.feed().reload();
    co_await feed;
}

// Works from its arguments alone, so it can finish for a model that is gone. The new roster is set
// before the projects load again.
QCoro::Task<void> ProjectPeopleModel::tellDirectory(QPointer<AgentDirectory> directory, QString slug,
                                                    QList<ProjectMember> members)
{
    if (!directory)
        co_return;
    directory->setProjectRoster(slug, members);
    auto reloading = directory->loadProjects(true);
    co_await reloading;
}

// Shows the error, then takes the members from a fresh read of the project. If that read fails,
// the members stay as they were and the error remains.
QCoro::Task<void> ProjectPeopleModel::reread(QString text)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_screen.setError(text);
    const auto read = m_screen.services().reads.detail;
    const QPointer<AgentDirectory> directory(&m_screen.directory());
    if (!read)
        co_return;
    // Uses the model's own token, unlike the removal, which is sent with a separate one.
    const auto detail = co_await attempt(read(m_screen.slug(), m_lifetime.token()));
    if (!watch || !detail)
        co_return;
    m_screen.replaceMembers(detail->members);
    Q_EMIT changed();
    auto telling = tellDirectory(directory, m_screen.slug(), detail->members);
    co_await telling;
}

bool ProjectPeopleModel::hasChat(const ProjectMember& member)
{
    return ProjectMemberTexts::chatSelection(member).has_value();
}

void ProjectPeopleModel::openChat(const ProjectMember& member)
{
    // The selection is worked out before navigation changes, and a member without a chat leaves
    // the project on screen.
    const std::optional<QString> selection = ProjectMemberTexts::chatSelection(member);
    if (!selection)
        return;
    // The screen may go as the directory leaves the project: nothing of it is used after.
    DirectoryNavigation& navigation = m_screen.navigation();
    navigation.setSelectedProjectSlug(std::nullopt);
    navigation.setSelectedId(*selection);
}

void ProjectPeopleModel::openOwnerChat(const ProjectGoal& goal)
{
    DirectoryNavigation& navigation = m_screen.navigation();
    // Copied because the goal may belong to the screen, which can go once the project is
    // deselected. The project is left even when the goal has no owner.
    const std::optional<ProjectGoal::Owner> owner = goal.owner;
    navigation.setSelectedProjectSlug(std::nullopt);
    if (!owner)
        return;
    // A team with the slug "alpha" selects "team:alpha". A team without a slug falls back to its
    // id, and an owner with neither selects nothing.
    if (owner->kind == QLatin1String("team") && owner->slug)
        navigation.setSelectedId(QStringLiteral("team:") + *owner->slug);
    else if (owner->id)
        navigation.setSelectedId(*owner->id);
}

void ProjectPeopleModel::setAddExistingVisible(bool visible)
{
    // Setting the same value again emits no signal.
    if (visible == m_addExistingVisible)
        return;
    m_addExistingVisible = visible;
    Q_EMIT addExistingVisibleChanged();
}

// The label, member count and candidates are a snapshot taken now; the sheet does not follow later
// changes through them.
std::unique_ptr<ProjectAddMemberSheetModel> ProjectPeopleModel::makeAddMemberSheet()
{
    ProjectAddMemberSheetModel::Setup setup;
    setup.slug = m_screen.slug();
    const std::optional<Project> project = m_screen.project();
    setup.projectLabel = project ? project->label : QString();
    setup.memberCount = int(m_screen.members().size());
    setup.candidates = m_screen.directory().memberCandidates(m_screen.slug());
    setup.addMember = m_screen.services().changes.addMember;
    setup.onUnauthorized = m_screen.services().onUnauthorized;
    // Where an add's answer goes; the sheet's request may outlive this model and the directory.
    struct Targets {
        QPointer<ProjectPeopleModel> people;
        QPointer<AgentDirectory> directory;
        QString slug;
    };
    // Both callbacks share these targets. The guarded pointers turn null when their objects go,
    // while the slug is a copy that stays usable.
    const auto targets = std::make_shared<const Targets>(Targets{this, &m_screen.directory(), m_screen.slug()});
    setup.onAdded = [targets](const ProjectMembersMutationResponse& reply) {
        if (targets->people) {
            // The task runs on after its handle is dropped, so the callback returns without
            // waiting for the reloads.
            auto applying = targets->people->applyRosterMutation(reply);
        } else {
            auto telling = tellDirectory(targets->directory, targets->slug, reply.members);
        }
    };
    // An add whose reply could not be read is handled like such a removal: read again through the
    // model, or through the directory if the model is gone.
    setup.onUnreadable = [targets](const QString& text) {
        if (targets->people) {
            auto rereading = targets->people->reread(text);
        } else if (targets->directory) {
            auto reloading = targets->directory->loadProjects(true);
        }
    };
    return std::make_unique<ProjectAddMemberSheetModel>(std::move(setup));
}
