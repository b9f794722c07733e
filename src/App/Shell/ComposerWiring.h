#pragma once

#include "ViewModels/Composer/ComposerToolRowModel.h"

class APIClient;
class NotificationHub;

// A chat's composer tools wired to a session's client: the goal tool, the worker launcher and
// builder, the loop tool and the follower of a launched run. Notifications go through `hub`
// (the shared one when null).
ComposerToolRowModel::Services composerToolServices(APIClient& api, NotificationHub* hub = nullptr);
