#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class CreateAgentViewModel;
class ThemedLabel;

// The creation wizard's last step: a check badge, "<name> is ready", a line on where the new
// employee or team now lives and, for a project, "Added to <project>". It counts as a team
// only when a team was created (a slug was recorded); the member count comes from the team
// draft. It sends nothing: the flow already announced the new employee or team.
class CreateDoneStepView : public QWidget {
    Q_OBJECT
public:
    CreateDoneStepView(CreateAgentViewModel& vm, std::optional<QString> destinationProjectLabel,
                       QWidget* parent = nullptr);

    // "3 employees joined the group chat. …", "1 employee …", or the employee's line.
    static QString detailText(bool team, qsizetype memberCount);

    QString title() const;
    QString detail() const;

private:
    void sync();

    CreateAgentViewModel& m_vm;
    ThemedLabel* m_title;
    ThemedLabel* m_detail;
};
