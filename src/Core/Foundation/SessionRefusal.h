#pragma once

// True when an HTTP status is the service refusing the session: only 401. A 403 is a refusal
// of the request (or of its CSRF token), never of the sign-in. The request pipeline and the
// live stream both decide by it; above them a refused session is an APIError of kind
// Unauthorized (isUnauthorized).
constexpr bool refusesSession(int httpStatus)
{
    return httpStatus == 401;
}
