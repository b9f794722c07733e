#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// What the settings window's profile page says and opens.
namespace ProfileSettings {

// How the account signs in: exactly "google" is "Google"; none or exactly "password" is
// "Email & password"; any other text capitalised word by word ("apple id" → "Apple Id").
QString providerLabel(const std::optional<QString>& authProvider);

// "Edit profile on " + the service's host.
QString editProfileTitle();
// The service's profile editor: "/settings/profile" at the root of the service's address.
QUrl webProfileAddress();
// Opens it in the user's browser; whether it opened.
bool openWebProfile();

} // namespace ProfileSettings
