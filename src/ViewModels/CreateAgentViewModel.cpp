/*
 * Stores the wizard's choices and announces a change only when a new value differs from the old
 * one. Writes go through the setters, reset() included, so listeners hear of a change whoever
 * makes it. inProgress() is derived from the step and therefore shares the stepChanged signal.
 */
#include "ViewModels/CreateAgentViewModel.h"

CreateAgentViewModel::CreateAgentViewModel(QObject* parent) : QObject(parent) {}

void CreateAgentViewModel::setStep(Step step)
{
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
}

void CreateAgentViewModel::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

void CreateAgentViewModel::setProjectSlug(std::optional<QString> slug)
{
    if (m_projectSlug == slug)
        return;
    m_projectSlug = std::move(slug);
    Q_EMIT projectSlugChanged();
}

bool CreateAgentViewModel::inProgress() const
{
    return m_step == Step::Generating || m_step == Step::Clarify || m_step == Step::Review;
}

void CreateAgentViewModel::setEditedTeamName(const QString& name)
{
    if (m_editedTeamName == name)
        return;
    m_editedTeamName = name;
    Q_EMIT editedTeamNameChanged();
}

QString CreateAgentViewModel::agentName() const
{
    return QStringLiteral("New employee");
}

QString CreateAgentViewModel::finalTeamLabel() const
{
    // A name of spaces only counts as empty: "  Ops " gives "Ops", while "   " gives "New team".
    const QString edited = m_editedTeamName.trimmed();
    return edited.isEmpty() ? QStringLiteral("New team") : edited;
}

void CreateAgentViewModel::reset()
{
    setStep(Step::Describe);
    setProjectSlug(std::nullopt);
    setEditedTeamName(QString());
}
