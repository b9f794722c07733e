#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ComposerLabeledTool;
#include "Views/Tools/ToolPopover.h"
class WorkerLauncherModel;

// The "Workflow" pill of the composer's tool row: opens the worker launcher above it.
// The launcher's create and edit actions close the popover first, then ask for the
// worker builder (`onCreate`, or `onEditId` with the worker's identifier).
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

private:
    void toggle();
    void closePopover();

    WorkerLauncherModel& m_model;
    std::function<void()> m_onCreate;
    std::function<void(const QString&)> m_onEditId;
    ComposerLabeledTool* m_pill = nullptr;
    QPointer<ToolPopover> m_popover;
};
