#pragma once

#include "Views/Widgets/PlaceholderPanel.h"

class AgentListViewModel;

// The workspace of one project on the shared directory. Here a plain panel named after
// the project; the workspace comes with the project screens.
class ProjectDetailView : public PlaceholderPanel {
    Q_OBJECT
public:
    ProjectDetailView(QString slug, AgentListViewModel& vm, QWidget* parent = nullptr);

    const QString& slug() const { return m_slug; }

private:
    void sync();

    QString m_slug;
    AgentListViewModel& m_vm;
};
