#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The state of the create-employee and create-team wizard. The directory creates one
// and keeps it for its whole life, so a creation under way survives closing and
// reopening the wizard. This holds what the directory drives: the step, the kind and
// the project the new employee or team joins; the generation itself comes with the
// wizard.
class CreateAgentViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Step step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY stepChanged)
public:
    enum class Step { Describe, Generating, Clarify, Review, Done };
    Q_ENUM(Step)
    enum class Kind { Solo, Team };
    Q_ENUM(Kind)

    explicit CreateAgentViewModel(QObject* parent = nullptr);

    Step step() const { return m_step; }
    void setStep(Step step);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    const std::optional<QString>& projectSlug() const { return m_projectSlug; }
    void setProjectSlug(std::optional<QString> slug);

    // True while a creation is under way: generating, clarify or review.
    bool inProgress() const;

    // The team name as edited on the review step.
    const QString& editedTeamName() const { return m_editedTeamName; }
    void setEditedTeamName(const QString& name);
    // The name of the employee being created: the generated draft's name, else
    // "New employee" (the drafts come with the wizard's generation).
    QString agentName() const;
    // The label of the team being created: the edited team name trimmed when not empty,
    // else the generated team draft's name, else "New team".
    QString finalTeamLabel() const;

    // Back to an empty wizard at the describe step; the kind stays.
    void reset();

Q_SIGNALS:
    void stepChanged();
    void kindChanged();
    void projectSlugChanged();
    void editedTeamNameChanged();

private:
    Step m_step = Step::Describe;
    Kind m_kind = Kind::Solo;
    std::optional<QString> m_projectSlug;
    QString m_editedTeamName;
};
