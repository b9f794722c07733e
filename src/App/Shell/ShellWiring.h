#pragma once

#include "ViewModels/Shell/MainWindowModels.h"

class SessionViewModel;

// The main window's models over the signed-in session's client (read when a model is made).
MainWindowModels mainWindowModels(SessionViewModel& session);
