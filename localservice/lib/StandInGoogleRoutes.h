#pragma once

// Google sign-in for local runs and the tests: a stand-in of Google's two OAuth 2.0
// endpoints for installed applications, and the service's native Google sign-in.
//
//   GET  /google/o/oauth2/v2/auth     Google's consent page, without the page: checks the
//                                     request as Google does (client identifier of Google's
//                                     form, a loopback redirect address, response type "code",
//                                     an "S256" proof key) and redirects at once to the
//                                     redirect address with "code" and "state". The account
//                                     is the one named by "login_hint", else the first seeded
//                                     one. An unusable redirect address gets a 400 page, as
//                                     at Google; other faults redirect with "error".
//   POST /google/token                the code exchange: the code (once), the same client and
//                                     redirect address, and a verifier whose SHA-256 is the
//                                     challenge give {"id_token", ...}; faults give 400 with
//                                     Google's "error" and "error_description".
//   POST /api/v2/auth/google/native   {"id_token", "time_zone"}: a token the stand-in issued
//                                     signs in (an unknown e-mail gets a new account), sets
//                                     the session cookie and answers {"user"}; any other
//                                     token is 401.

#include "StandInRoutes.h"

void installGoogleRoutes(LocalServer& server, const StandInStatePtr& state);
