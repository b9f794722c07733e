#pragma once

#include "ViewModels/Workers/WorkerRunViewModel.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

class ThemedSpinner;

// The small square play button in a worker's sidebar row: one click starts a run of the
// worker without opening it. While a start is in flight or a run is believed active it
// shows a spinner and cannot be clicked; a failed start is explained in the alert
// "Couldn’t start workflow" (SidebarWorkflowRunAlert). The run state lives in the
// worker's WorkerRunViewModel, which the sidebar keeps for as long as the worker is
// listed; the alert goes with it, so a button rebuilt while a start is out still
// explains its failure.
class SidebarWorkflowRunButton : public QAbstractButton {
    Q_OBJECT
public:
    SidebarWorkflowRunButton(QString agentName, WorkerRunViewModel& model, QWidget* parent = nullptr);

    WorkerRunViewModel& model() const { return *m_model; }
    bool hover() const { return m_hover; }
    // "<name> is running" while a run is active, else "Run <name> now".
    QString helpText() const;
    // The failure alert of this worker while it shows.
    QMessageBox* errorAlert() const;
    bool showsSpinner() const;

    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void sync();
    void startRun();

    QString m_agentName;
    QPointer<WorkerRunViewModel> m_model;
    ThemedSpinner* m_spinner;
    bool m_hover = false;
};
