#include "ViewModels/Account/SessionLogging.h"

Q_LOGGING_CATEGORY(orvaneSession, "orvane.session", QtWarningMsg)
