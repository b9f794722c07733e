#include "Views/Projects/ProjectDetailView.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"

ProjectDetailView::ProjectDetailView(QString slug, AgentListViewModel& vm, QWidget* parent)
    : PlaceholderPanel({}, {}, false, parent)
    , m_slug(std::move(slug))
    , m_vm(vm)
{
    connect(&m_vm, &AgentListViewModel::projectsChanged, this, &ProjectDetailView::sync);
    sync();
}

void ProjectDetailView::sync()
{
    for (const Project& p : m_vm.projects()) {
        if (p.slug == m_slug) {
            setTitle(p.label);
            return;
        }
    }
    setTitle(m_slug);
}
