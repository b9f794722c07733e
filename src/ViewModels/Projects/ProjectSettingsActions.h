#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Billing/ProjectUsage.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "Models/Agents/Project.h"
#include "Models/Projects/ProjectTask.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// What the owner does to a project as a whole: saving its settings, archiving or
// reactivating it, and deleting it. One save or status change runs at a time (a second save
// is refused with a text, a status change started meanwhile does nothing), and one delete.
// Main thread only.
//
// The actions reach the service and the screen through `Steps`, so the screen decides where
// a reply lands. A step's task must not rely on the step's closure: the delete's success
// destroys the actions, and with them their steps, while the delete's task still runs.
// Nothing is written once the actions are gone: a delete that succeeded removes the screen that
// ran it, and with it these actions. Each action holds the screen's `work` while it runs, so the
// screen is kept, and the app waits, until it has ended.
class ProjectSettingsActions : public QObject {
    Q_OBJECT
public:
    struct Steps {
        // The service.
        std::function<QCoro::Task<Project>(std::optional<QString> label, std::optional<QString> website,
                                           JSONObject settings)>
            patchSettings;
        std::function<QCoro::Task<Project>(QString status)> setStatus;
        std::function<QCoro::Task<ProjectUsage>()> usage;
        std::function<QCoro::Task<QList<ProjectTask>>()> tasks;
        std::function<QCoro::Task<ProjectGoalsResponse>()> goals;
        // The directory's delete: whether it succeeded; after a failure its text, if any.
        std::function<QCoro::Task<bool>()> deleteProject;
        std::function<std::optional<QString>()> directoryError;
        // The screen.
        std::function<std::optional<Project>()> project;
        std::function<void(const Project&)> takeProject; // the screen's record and the sidebar's
        std::function<void(std::optional<ProjectUsage>)> takeUsage;
        std::function<void(QList<ProjectTask>)> takeTasks;
        std::function<void(ProjectGoalsResponse)> takeGoals;
        std::function<void(QString)> setError;
        std::function<void()> clearTaskDraft;
        std::function<QCoro::Task<void>()> reloadFeed;
    };

    static inline const QString alreadySavingText = QStringLiteral("Settings are already saving.");
    static inline const QString saveFailedText = QStringLiteral("Could not save the project settings.");
    static inline const QString deleteFailedText = QStringLiteral("Could not delete the project.");

    explicit ProjectSettingsActions(Steps steps, WorkInFlight* work = nullptr, QObject* parent = nullptr);
    ~ProjectSettingsActions() override;

    // A save or a status change runs.
    bool settingsBusy() const { return m_settingsBusy; }
    bool deleting() const { return m_deleting; }

    // Nothing when saved or when there was nothing to save, else the text for the form.
    QCoro::Task<std::optional<QString>> saveSettings(std::optional<QString> label, std::optional<QString> website,
                                                     JSONObject settings);
    // Archives an active project, reactivates an archived one; failures go to the error line,
    // and what was applied before a failure stays applied.
    QCoro::Task<void> toggleArchive();
    // Deletes the project after the owner confirmed; a failure goes to the error line.
    QCoro::Task<void> deleteProject();

Q_SIGNALS:
    void changed();

private:
    void setSettingsBusy(bool on);

    Steps m_steps;
    QPointer<WorkInFlight> m_work;
    bool m_settingsBusy = false;
    bool m_deleting = false;
    Lifetime m_lifetime;
};
