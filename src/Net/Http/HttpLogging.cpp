/*
 * Defines the logging category, which by default lets through warnings and above.
 */
#include "Net/Http/HttpLogging.h"

Q_LOGGING_CATEGORY(orvaneHttp, "orvane.http", QtWarningMsg)
