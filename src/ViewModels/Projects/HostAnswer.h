#pragma once

#include "Core/Foundation/Outcome.h"

#include <QString>

#include <optional>

// What a view's host answered to work handed to it: nothing when the work is done, else the
// text for the view's error line. A host that throws is shown with the error's own text;
// one whose work was cancelled shows nothing and counts as not done.
struct HostAnswer {
    bool done = false;
    QString error;

    static HostAnswer of(const Outcome<std::optional<QString>>& outcome);
};
