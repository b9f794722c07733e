#pragma once

#include <QLoggingCategory>

// The session's turns that a field report needs: the service refusing the session and the
// sign-out it causes. Off unless asked for ("orvane.session.info=true" in QT_LOGGING_RULES).
// Never an address, a name or a cookie.
Q_DECLARE_LOGGING_CATEGORY(orvaneSession)
