#pragma once

#include <QString>

// The finished form of a running step's title, shown once the step no longer runs.
namespace StepLifecycle {

// "Opening …" becomes "Opened …" (also Searching, Sending, Fetching, Calling, Running,
// Creating, Updating, Generating, Writing, Reading, Checking, Loading, Preparing; the
// first prefix that applies, case-sensitive, followed by a space); "Working on it"
// becomes "Work completed" and "Working" becomes "Done"; any other title stays.
QString settledTitle(const QString& title);

} // namespace StepLifecycle
