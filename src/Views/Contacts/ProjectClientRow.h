#pragma once

#include "Models/Contacts/ProjectClient.h"

#include <QDateTime>
#include <QWidget>

class CardButton;
class QMenu;
class ThemedLabel;

// One client of a project's inbox: the shown name over the e-mail and phone, the stage menu
// and the day of the last touch.
class ProjectClientRow : public QWidget {
    Q_OBJECT
public:
    explicit ProjectClientRow(const ProjectClient& client, const QDateTime& now = QDateTime::currentDateTime(),
                              QWidget* parent = nullptr);

    const ProjectClient& client() const { return m_client; }
    ThemedLabel* nameLabel() const { return m_name; }
    ThemedLabel* reachLabel() const { return m_reach; }
    CardButton* stageButton() const { return m_stage; }
    QMenu* stageMenu() const { return m_menu; }

Q_SIGNALS:
    void stageChosen(const QString& stage);

private:
    ProjectClient m_client;
    ThemedLabel* m_name = nullptr;
    ThemedLabel* m_reach = nullptr;
    CardButton* m_stage = nullptr;
    QMenu* m_menu = nullptr;
};
