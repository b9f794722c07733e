#pragma once

#include <QString>

#include <functional>

// The application's one way to hand a file on this computer to the desktop's default
// application. Only a file that lies inside the folder the caller names passes (after
// resolving links and "..": a name never leaves it); anything else is dropped silently.
// Main thread.
namespace LocalFileOpener {

using Opener = std::function<void(const QString& path)>;

// Whether `path` is an existing file inside `folder`.
bool isInside(const QString& path, const QString& folder);

// Hands the file to the opener when it lies inside `folder`; whether it did. Without an
// opener (no application shell) nothing opens.
bool open(const QString& path, const QString& folder);

// The opener the application shell installs at start; an empty function removes it.
void setOpener(Opener opener);

} // namespace LocalFileOpener
