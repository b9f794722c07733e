#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QWidget>

class WorkerRunViewModel;

// The alert "Couldn’t start workflow" of one worker. It belongs to the worker's run
// state, not to a run button: the sidebar rebuilds its rows (and their buttons) at any
// moment, and a start that fails meanwhile must still be explained, once. It opens when
// the run state records a failed start, shows that failure's text ("Please try again."
// when there is none by then), and "OK" clears the failure.
class SidebarWorkflowRunAlert : public QObject {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Couldn\u2019t start workflow");

    // The alert of this run state, made on first use; it lives as long as the run state.
    static SidebarWorkflowRunAlert& of(WorkerRunViewModel& model);
    // The alert of this run state if one was made.
    static SidebarWorkflowRunAlert* find(const WorkerRunViewModel& model);

    // The widget whose window the alert opens over: the worker's newest run button.
    // Without one (the row is not on screen) it opens over the active window.
    void setHost(QWidget* host) { m_host = host; }
    // The message box while it shows.
    QMessageBox* box() const { return m_box; }

private:
    explicit SidebarWorkflowRunAlert(WorkerRunViewModel& model);
    void present();

    WorkerRunViewModel& m_model; // the parent
    QPointer<QWidget> m_host;
    QPointer<QMessageBox> m_box;
};
