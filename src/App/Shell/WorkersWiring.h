#pragma once

#include "ViewModels/Workers/BackgroundRunFollower.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

class APIClient;
class NotificationHub;

// The worker launcher wired to a session's client; notifications go through `hub` (the shared
// one when null).
WorkerLauncherModel::Services workerLauncherServices(APIClient& api, NotificationHub* hub = nullptr);
// The worker builder; "orvn.agentsChanged" goes to `hub` after a commit.
WorkerBuilderModel::Services workerBuilderServices(APIClient& api, NotificationHub& hub,
                                                   WorkerBuilderModel::SleepFunction sleep = {});
// A worker's run controller, announcing a start on `hub` (the shared one when null), and the
// follower of a run started from a chat.
WorkerRunViewModel::Services workerRunServices(APIClient& api, NotificationHub* hub = nullptr);
BackgroundRunFollower::Services runFollowerServices(APIClient& api);
