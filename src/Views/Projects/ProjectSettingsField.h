#pragma once

#include <QString>
#include <QWidget>

// A control of a project's Settings tab under its title: the title in medium secondary text,
// the control 4 points below it.
class ProjectSettingsField : public QWidget {
    Q_OBJECT
public:
    ProjectSettingsField(const QString& title, QWidget* control, QWidget* parent = nullptr);

    QWidget* control() const { return m_control; }

private:
    QWidget* m_control;
};
