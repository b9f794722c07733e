#pragma once

#include "Models/WorkerLauncherRow.h"

#include <QWidget>

#include <functional>

class ChatToolPanel;
class WorkerLauncherModel;

// The "Workflow" popover: the workers the user can run from this chat, in the tool panel
// frame with "+ Create". For now it offers the create action and the rows its model
// holds, each opening the worker builder on that worker; running, installing and
// deleting workers come with the workflows.
class WorkerLauncherPanel : public QWidget {
    Q_OBJECT
public:
    WorkerLauncherPanel(WorkerLauncherModel& model, std::function<void()> onCreate,
                        std::function<void(const WorkerLauncherRow&)> onEdit, QWidget* parent = nullptr);

    ChatToolPanel* frame() const { return m_frame; }

private:
    ChatToolPanel* m_frame = nullptr;
};
