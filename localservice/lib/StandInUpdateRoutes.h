#pragma once

// The update feed of the stand-in service:
//   GET /updates/feed.xml   an RSS feed with one item naming the app's own build
//                           ("orvane:build") and version ("orvane:displayVersion"), so a
//                           build of the same number reports that it is up to date.

#include "StandInRoutes.h"

void installUpdateRoutes(LocalServer& server, const StandInStatePtr& state);
