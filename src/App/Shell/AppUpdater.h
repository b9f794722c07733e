#pragma once

#include "ViewModels/Foundation/UpdateBadgeModel.h"

#include <QCoroTask>
#include <QString>

class AlertBox;
class QAction;
class QMessageBox;
class QWidget;

// The application's update checking: the process-wide badge, and the "Check for Updates…"
// command. There is no updater to hand over to: the command runs the badge's own feed
// check (ignoring the interval) and says what it found in a message box: a newer version,
// up to date, or that the check failed. Nothing is downloaded or installed.
class AppUpdater {
public:
    // The badge, created with every default on first use, for the life of the process.
    static UpdateBadgeModel& badge();
    // Replaces the badge the application uses (tests); null: the default one again.
    static void setBadge(UpdateBadgeModel* badge);

    // Runs "Check for Updates…" when `action` is triggered; the action stands disabled
    // while its check runs. The message box opens over `parent`.
    static void connectCheckAction(QAction* action, QWidget* parent);
    // One forced check of the badge and its message box (window-modal, not waited for);
    // returns the box, or null when `parent` went away meanwhile.
    static QCoro::Task<QMessageBox*> checkForUpdates(QWidget* parent);

    // What the message box says for an outcome: {title, text}.
    struct Message {
        QString title;
        QString text;
        bool operator==(const Message&) const = default;
    };
    static Message messageFor(const UpdateBadgeModel::Outcome& outcome);
    // The message box for an outcome (not shown): its title in bold over the text, "OK".
    static AlertBox* messageBox(const UpdateBadgeModel::Outcome& outcome, QWidget* parent);
};
