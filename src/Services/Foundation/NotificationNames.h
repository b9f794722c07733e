#pragma once

#include <QString>

// The in-process notifications that screens which do not own each other use to tell
// each other of changes. Posted and delivered on the main thread through
// NotificationHub; a notification posted while nobody observes it is lost.
//
// A payload holds at most the notification's object under `objectKey` and the
// user-info keys named below. Observers that act on one conversation, employee or
// host do nothing when the object is missing or is not a text (NotificationHub::objectText).
namespace NotificationNames {

// Payload key of the notification's object.
inline const QString objectKey = QStringLiteral("object");
// User-info keys.
inline const QString nameKey = QStringLiteral("name");                   // orvnAgentRenamed
inline const QString prefillKey = QStringLiteral("prefill");             // orvnOpenGoalTool
inline const QString authenticatedKey = QStringLiteral("authenticated"); // orvnBrowserAuthState

// An employee or worker was deleted, a worker installed or saved, a member added from
// the sidebar, an approval in a chat resolved, or a team roster changed.
// No object. The main window reloads the directory.
inline const QString orvnAgentsChanged = QStringLiteral("orvn.agentsChanged");

// An employee was created or hired. Object: the new employee's identifier (QString).
// The main window reloads the directory and selects it (or the team or project a
// pending hire was made for).
inline const QString orvnAgentCreated = QStringLiteral("orvn.agentCreated");

// The directory renamed an employee. Object: the employee's identifier (QString);
// "name": the new name (QString). Its chat screen shows the new name.
inline const QString orvnAgentRenamed = QStringLiteral("orvn.agentRenamed");

// The create wizard created a team. Object: the team's slug as the service returned
// it (QString). The main window reloads the directory and selects "team:" + slug.
inline const QString orvnTeamRenamed = QStringLiteral("orvn.teamRenamed");

// A conversation was read. Object: the conversation's identifier (QString): the
// employee's identifier or "team:" + the team's slug. The main window clears its
// unread count.
inline const QString orvnChatRead = QStringLiteral("orvn.chatRead");

// Open an employee's chat. Object: the employee's identifier (QString). The main
// window selects it.
inline const QString orvnOpenAgent = QStringLiteral("orvn.openAgent");

// Start a goal from a report. Object: the conversation's identifier (QString, as for
// orvnChatRead); "prefill": the objective (QString). Only the goal tool of that very
// conversation opens, with the prefill.
inline const QString orvnOpenGoalTool = QStringLiteral("orvn.openGoalTool");

// Show an address in the side panel's browser. Object: the address (QUrl). The header
// pill panels close their popovers.
inline const QString orvnOpenBrowser = QStringLiteral("orvn.openBrowser");

// The live cloud browser reported a sign-in state. Object: the host name (QString);
// "authenticated": whether the employee is signed in there (bool).
inline const QString orvnBrowserAuthState = QStringLiteral("orvn.browserAuthState");

// The live cloud browser's view expired. Object: the identifier of the session the view
// shows (QString). The chat checks its live browser session again; the connection
// controls forget the recorded sign-in states.
inline const QString orvnLiveViewExpired = QStringLiteral("orvn.liveViewExpired");

// A worker's run was started. Object: the worker's employee identifier (QString). Its
// chat expects a background run for up to 900 seconds.
inline const QString orvnWorkerRunStarted = QStringLiteral("orvn.workerRunStarted");

// Close the header pill panels' popovers. No object.
inline const QString orvnDismissHeaderPopovers = QStringLiteral("orvn.dismissHeaderPopovers");

} // namespace NotificationNames
