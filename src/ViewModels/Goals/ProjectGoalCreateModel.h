#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/ProjectAssigneeOption.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The goal creation form of a project's goals tab: whether it is open, the objective being
// typed, the owner chosen ("project:", "agent:<id>", "team:<slug>"; empty means the whole
// project too), the one creation on its way and the error line.
//
// The goals tab keeps this model for as long as the project's screen lives, so the form comes
// back as it was left when the tab shows again, and a creation runs to its end here whatever is
// shown meanwhile (the service may already have made the goal; it holds the screen's work while
// it runs); one still running when the model goes ends without touching it.
//
// A creation that went through empties the objective and closes the form, then awaits the
// host's reload (`onChanged`) before the form is free again; the owner stays as chosen. An
// objective the owner typed on while the request ran is theirs: it stays, in the open form.
// A failure keeps everything typed and shows the error's description; a cancelled request
// shows nothing. Main thread only.
class ProjectGoalCreateModel : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<QCoro::Task<void>()>;
    // Creates a goal of the project with this slug, owned by the assignee (none: the whole
    // project, split into subgoals). GoalsWiring sends it through the project's service.
    using AddGoal = std::function<QCoro::Task<void>(QString slug, QString objective,
                                                    std::optional<ProjectAssignee> assignee)>;

    static inline const QString projectValue = QStringLiteral("project:");
    static inline const QString projectLabel = QStringLiteral("The project \u2014 split into subgoals");

    ProjectGoalCreateModel(QString slug, AddGoal addGoal, Callback onChanged, QObject* parent = nullptr);
    ~ProjectGoalCreateModel() override;

    // The work of the screen that keeps this model: a creation on its way holds it, so the screen
    // (and the app, before it quits) waits for it to end. None: nothing is counted.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& slug() const { return m_slug; }

    // Who may own a new goal, in the workspace's order; the picker offers the whole project
    // first.
    const QList<ProjectAssigneeOption>& options() const { return m_options; }
    void setOptions(QList<ProjectAssigneeOption> options);
    // The picker's entries: the whole project, then `options`.
    QList<ProjectAssigneeOption> entries() const;

    bool formVisible() const { return m_form.formVisible; }
    // The header's "New goal" / "Cancel": opens or closes the form and empties the error
    // line; what was typed and chosen stays.
    void toggleForm();

    const QString& draft() const { return m_form.objective; }
    void setDraft(const QString& text);
    const QString& assignee() const { return m_form.assignee; }
    void setAssignee(const QString& value);
    bool creating() const { return m_form.creating; }
    const QString& error() const { return m_form.error; }
    // The create button may be pressed: nothing on its way and an objective that is not blank.
    bool canCreate() const;

    // Creates the goal from the trimmed objective for the chosen owner. Returns at once
    // while a creation runs or the objective is blank; never throws.
    QCoro::Task<void> create();

Q_SIGNALS:
    void changed();

private:
    // What the owner left in the form: whether it is open, the objective being typed, the owner
    // chosen, whether a creation is on its way and the error line.
    struct Form {
        bool formVisible = false;
        QString objective;
        QString assignee;
        bool creating = false;
        QString error;
    };

    const QString m_slug;
    const AddGoal m_addGoal;
    const Callback m_onChanged;
    QList<ProjectAssigneeOption> m_options;
    Form m_form;
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
