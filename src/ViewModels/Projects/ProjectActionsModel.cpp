/*
 * Routes the header's menu choices to the objects that carry them out: navigation, the people
 * model, the screen's tabs and the settings actions. Its only state of its own is whether the
 * delete question is open; the rest is read from the screen at each call. Changes of the project
 * or the settings actions are passed on as this model's signal, so a view needs to listen only
 * here.
 */
#include "ViewModels/Projects/ProjectActionsModel.h"

#include "Models/Projects/ProjectMemberErrorCopy.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"

ProjectActionsModel::ProjectActionsModel(ProjectDetailModel& screen, QObject* parent) : QObject(parent), m_screen(screen)
{
    // The project decides the delete title and whether members can be added, and the settings
    // actions decide canDelete; without these two connections a view would keep showing old
    // answers.
    connect(&screen, &ProjectDetailModel::projectChanged, this, &ProjectActionsModel::changed);
    connect(&screen.settingsActions(), &ProjectSettingsActions::changed, this, &ProjectActionsModel::changed);
}

bool ProjectActionsModel::canAddExisting() const
{
    const std::optional<Project> project = m_screen.headerProject();
    // The limit itself is excluded: with one place left adding is allowed, with none it is
    // refused.
    return project && !project->isArchived() && m_screen.members().size() < ProjectMemberErrorCopy::participantLimit;
}

bool ProjectActionsModel::canDelete() const
{
    return !m_screen.settingsActions().deleting();
}

void ProjectActionsModel::createEmployee()
{
    const std::optional<Project> project = m_screen.headerProject();
    if (!project)
        return;
    m_screen.directory().setProjectActionError(std::nullopt);
    m_screen.navigation().startCreateAgentForProject(project->slug, project->label);
}

void ProjectActionsModel::hireFromMarketplace()
{
    if (const std::optional<Project> project = m_screen.headerProject())
        m_screen.navigation().startHireForProject(project->slug, project->label);
}

void ProjectActionsModel::addExisting()
{
    // Checked again on the press, because the project may have been archived or filled since the
    // menu was drawn.
    if (!canAddExisting())
        return;
    m_screen.setError(QString());
    m_screen.people().setAddExistingVisible(true);
}

void ProjectActionsModel::openSettings()
{
    m_screen.setTab(ProjectTab::Settings);
}

void ProjectActionsModel::askToDelete()
{
    if (m_confirmingDelete)
        return;
    m_confirmingDelete = true;
    Q_EMIT changed();
}

void ProjectActionsModel::dismissDelete()
{
    if (!m_confirmingDelete)
        return;
    m_confirmingDelete = false;
    Q_EMIT changed();
}

QString ProjectActionsModel::deleteTitle() const
{
    const std::optional<Project> project = m_screen.headerProject();
    return QStringLiteral("Delete ") + (project ? project->label : QString()) + QLatin1Char('?');
}

void ProjectActionsModel::confirmDelete()
{
    // The question is closed first because a successful delete destroys this model, so no member
    // may be used after the delete starts.
    dismissDelete();
    // The settings actions guard against a second delete and outlast nothing of the screen.
    auto deleting = m_screen.settingsActions().deleteProject();
}
