#pragma once

#include <QString>

#include <optional>

// What the settings window's updates page says.
namespace UpdatesSettings {

// "<version> (<build>)", a question mark for a part that is missing or empty.
QString versionLabel(const std::optional<QString>& version, const std::optional<QString>& build);
// The running application's: its version and its build number.
QString runningVersionLabel();

// The page's subtitle and the check button's description, naming the service's host. There is
// no installer here: a check only says whether a newer version is out.
QString subtitle();
QString checkDescription();
// The "Update available" row's value: "Varnel " + the newer version.
QString availableText(const QString& version);

} // namespace UpdatesSettings
