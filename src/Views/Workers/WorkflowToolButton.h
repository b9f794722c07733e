#pragma once

#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AlertBox.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ComposerLabeledTool;
class WorkerLauncherModel;
struct WorkerLauncherRow;

// The "Workflow" pill of the composer's tool row: opens the worker launcher above it.
// The launcher's create and edit actions close the popover first, then ask for the
// worker builder (`onCreate`, or `onEditId` with the worker's identifier). Its delete
// action closes the popover too and asks for the confirmation here, outside the popup
// (a window-modal box would close it, deleting what it holds); once the box is answered
// ("Delete worker" deletes the worker, anything else nothing) the launcher opens again,
// showing the outcome.
class WorkflowToolButton : public QWidget {
    Q_OBJECT
public:
    WorkflowToolButton(WorkerLauncherModel& model, bool compact, std::function<void()> onCreate,
                       std::function<void(const QString&)> onEditId, QWidget* parent = nullptr);

    ComposerLabeledTool* pill() const { return m_pill; }
    void setCompact(bool compact);
    // The launcher popover while it is open.
    ToolPopover* popover() const { return m_popover; }
    bool isOpen() const { return m_popover != nullptr; }
    // The delete confirmation while it is open.
    AlertBox* confirmation() const { return m_confirmation; }

private:
    void toggle();
    void openPopover();
    void closePopover();
    void confirmDelete(const WorkerLauncherRow& row);

    WorkerLauncherModel& m_model;
    std::function<void()> m_onCreate;
    std::function<void(const QString&)> m_onEditId;
    ComposerLabeledTool* m_pill = nullptr;
    QPointer<ToolPopover> m_popover;
    QPointer<AlertBox> m_confirmation;
};
