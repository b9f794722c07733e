/*
 * Defines the streams' log category with warnings as its default threshold.
 */
#include "Net/Stream/StreamLogging.h"

Q_LOGGING_CATEGORY(orvaneStream, "orvane.stream", QtWarningMsg)
