#pragma once

// A project's logo and profile, as the stand-in serves them:
//
//   POST   /api/v2/projects/<slug>/logo          multipart/form-data with exactly one part,
//                                                named "file": a PNG, JPEG, SVG or WebP image
//                                                of 4 MiB at most. {"ok": true}; the image is
//                                                kept and served at an absolute address of the
//                                                stand-in, stored as the project's setting
//                                                "project_logo_url".
//   POST   /api/v2/projects/<slug>/logo/generate {"style_hint"?: text}: after about two
//                                                seconds a drawn PNG becomes the logo.
//                                                {"ok": true}
//   DELETE /api/v2/projects/<slug>/logo          removes the setting. {"ok": true}
//   POST   /api/v2/projects/<slug>/admin-profile/regenerate   {}: {}; a project seeded with
//                                                "refuse_profile_rebuild": true (under
//                                                "project_data", StandInProjectDataRoutes.h)
//                                                answers 500
//                                                {"error": "The profile could not be rebuilt
//                                                right now."}.
//   GET    /stand-in/logos/<name>                the image, with its type; no session needed.
//
// Every route under /api needs a session (401); an unknown project is 404. An upload of more
// than one part, of a part of another name or of none is refused with 400, a file over 4 MiB
// with 413 {"error": "Logo files can be 4 MB at most."}, a type other than those four with
// 415 {"error": "Upload a PNG, JPEG, SVG or WebP image."}; a style hint that is not text,
// with 400.

#include "StandInRoutes.h"
#include "StandInState.h"

void installProjectBrandRoutes(LocalServer& server, const StandInStatePtr& state);
