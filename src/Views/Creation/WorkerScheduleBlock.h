#pragma once

#include <QWidget>

class CreateAgentViewModel;
class QPushButton;
class QWidget;

// How a worker being created starts: the trigger menu ("Manual", "Schedule", "On chat")
// and, for a schedule, how often it runs. Writes the choice straight into the flow.
class WorkerScheduleBlock : public QWidget {
    Q_OBJECT
public:
    explicit WorkerScheduleBlock(CreateAgentViewModel& vm, QWidget* parent = nullptr);

    QPushButton* triggerButton() const { return m_trigger; }
    QPushButton* intervalButton() const { return m_interval; }
    bool showsInterval() const;

    // The menu's name of a trigger type: "Schedule", "On chat", "Webhook", else "Manual".
    static QString triggerLabel(const QString& type);

private:
    void sync();

    CreateAgentViewModel& m_vm;
    QPushButton* m_trigger;
    QPushButton* m_interval;
    QWidget* m_intervalRow;
};
