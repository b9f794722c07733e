#pragma once

#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"

class APIClient;
class NotificationHub;

// The worker launcher wired to a session's client; notifications go through `hub` (the shared
// one when null).
WorkerLauncherModel::Services workerLauncherServices(APIClient& api, NotificationHub* hub = nullptr);
// The worker builder; "orvn.agentsChanged" goes to `hub` after a commit.
WorkerBuilderModel::Services workerBuilderServices(APIClient& api, NotificationHub& hub,
                                                   WorkerBuilderModel::SleepFunction sleep = {});
