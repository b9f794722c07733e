#pragma once

// The favicon service of the stand-in, where the app's favicon address points by default:
//   GET /favicons?sz=<pixels>&domain=<host>   a small SVG icon (a rounded square in the
//                                             site's colour with its initial) for a seeded
//                                             host or a subdomain of one (the storefront's
//                                             favicon services among them); 404 otherwise.

#include "StandInRoutes.h"

void installFaviconRoutes(LocalServer& server, const StandInStatePtr& state);
