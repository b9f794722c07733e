#pragma once

#include <QString>

// Percent-encodes an identifier or slug as one path segment, so that a "/", "?",
// "#" or ".." inside it cannot change which resource a request addresses:
//   "api/v2/custom-agents/" + pathSegment(id)
// Every identifier that goes into a request path passes through here.
QString pathSegment(QStringView value);
