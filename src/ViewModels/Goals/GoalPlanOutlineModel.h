#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalPlanOutlineChanges.h"
#include "Models/Goals/GoalPlanStage.h"
#include "Services/Goals/GoalPlanOutlineService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>


// What the owner does to the remaining path of one project goal in its sheet: reword the
// steps that have not started, drop them or bring them back, add one step, and save. Typed
// titles and drop marks are held by stage key, so they stay with their stage when a newer
// outline arrives. A save runs to its end even when the sheet closes: the request goes out
// and, once it succeeded, `onSaved` still runs; only this model's own state is left alone
// once the model is gone. Main thread only.
class GoalPlanOutlineModel : public QObject {
    Q_OBJECT
public:
    // What the goals tab does once the service took the changes (it reloads its goals).
    using SavedHandler = std::function<QCoro::Task<void>()>;

    static inline const QString nothingChangedText = QStringLiteral("Nothing changed yet.");
    static inline const QString saveFailedText = QStringLiteral("Could not save the path");

    GoalPlanOutlineModel(QString slug, QString goalId, QList<GoalPlanStage> stages, SavedHandler onSaved,
                         GoalPlanOutlineService service, QObject* parent = nullptr);
    ~GoalPlanOutlineModel() override;

    // The work of the screen that keeps this model: a save on its way holds it, so the screen
    // (and the app, before it quits) waits for it to end. None: nothing is counted.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QList<GoalPlanStage>& stages() const { return m_stages; }
    // A newer outline of the same goal; what was typed stays with its stage.
    void setStages(QList<GoalPlanStage> stages);
    // The stages that can still change ("pending"), and the others, both in outline order.
    QList<GoalPlanStage> editable() const;
    QList<GoalPlanStage> locked() const;

    QString typedTitle(const QString& key) const { return m_titles.value(key); }
    void setTypedTitle(const QString& key, const QString& text);
    bool isDropped(const QString& key) const { return m_dropped.contains(key); }
    void toggleDropped(const QString& key);
    const QString& newTitle() const { return m_newTitle; }
    void setNewTitle(const QString& text);

    // The change set the save would send now.
    GoalPlanOutlineChanges changes() const;

    bool busy() const { return m_busy; }
    // The last message: "Nothing changed yet." or why the last save failed. Replaced by the
    // next message only; neither a new save nor an edit clears it.
    const QString& errorText() const { return m_errorText; }

    // Sends the change set; with nothing to send, says so instead. Does nothing while a
    // save is under way.
    QCoro::Task<void> save();

Q_SIGNALS:
    void changed();
    // The service took the changes and `onSaved` has run: the sheet closes.
    void saved();

private:
    void setBusy(bool busy);
    void setErrorText(const QString& text);

    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
    GoalPlanOutlineService m_service;
    QString m_slug;
    QString m_goalId;
    QList<GoalPlanStage> m_stages;
    SavedHandler m_onSaved;
    QHash<QString, QString> m_titles;
    QSet<QString> m_dropped;
    QString m_newTitle;
    bool m_busy = false;
    QString m_errorText;
};
