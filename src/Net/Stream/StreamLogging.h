#pragma once

#include <QLoggingCategory>

// What the event streams do that a field report needs: why an attempt ended and when the next
// one comes. Off unless asked for ("orvane.stream.info=true" in QT_LOGGING_RULES). Never a
// cookie, a header or an event's content.
Q_DECLARE_LOGGING_CATEGORY(orvaneStream)
