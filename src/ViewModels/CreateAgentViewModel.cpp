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

void CreateAgentViewModel::reset()
{
    setStep(Step::Describe);
    setProjectSlug(std::nullopt);
}
