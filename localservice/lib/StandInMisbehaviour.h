#pragma once

// Replies that break every rule, for the tests of the app's limits. They are no part of
// the seeded service (StandInService::install leaves them out): a test installs them on
// its own server. Every route answers GET and POST.
//
//   /misbehave/endless          a chunked body that never ends: "[" and then JSON objects,
//                               forever; "?type=…" names its content type (default JSON)
//   /misbehave/huge             "Content-Length" announces 16 GiB, then the body streams
//                               until the client goes away
//   /misbehave/cookies          an empty JSON object under "?count=N" (default 5000)
//                               Set-Cookie headers, or one cookie of "?size=B" bytes
//   /misbehave/entity-bomb.xml  an update feed naming build 999999 and "9.9.9", whose
//                               document type declares entities that expand into gigabytes
//
// The endless bodies stop once the client has closed the connection.

class LocalServer;

void installMisbehavingRoutes(LocalServer& server);
