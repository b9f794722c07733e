#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class CreateAgentViewModel;
class ThemedLabel;

// The creation wizard's last step: a check badge, "<name> is ready", a line on where the new
// employee or team now lives and, for a project, "Added to <project>". Over the flow it
// counts as a team only when a team was created (a slug was recorded); the member count
// comes from the team draft, 0 without one or without a member list. It sends nothing: the
// flow already announced the new employee or team.
class CreateDoneStepView : public QWidget {
    Q_OBJECT
public:
    // Follows the flow.
    CreateDoneStepView(CreateAgentViewModel& vm, std::optional<QString> destinationProjectLabel,
                       QWidget* parent = nullptr);
    // Shows what it is given through `present` (samples).
    explicit CreateDoneStepView(std::optional<QString> destinationProjectLabel, QWidget* parent = nullptr);

    void present(bool team, qsizetype memberCount, const QString& displayName);

    // "3 employees joined the group chat. …", "1 employee …", or the employee's line.
    static QString detailText(bool team, qsizetype memberCount);

    QString title() const;
    QString detail() const;
    // The "Added to …" line; nothing when the new employee or team joined no project.
    std::optional<QString> addedLine() const;

private:
    void sync();

    CreateAgentViewModel* m_vm = nullptr;
    ThemedLabel* m_title;
    ThemedLabel* m_detail;
    ThemedLabel* m_added = nullptr;
};
