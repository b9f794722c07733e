/*
 * Builds the profile page's texts and the web address it opens, keeping no state of its own.
 */
#include "ViewModels/Settings/ProfileSettings.h"

#include "Core/Foundation/Config.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Foundation/AddressOpener.h"

#include <QLocale>

namespace ProfileSettings {

QString providerLabel(const std::optional<QString>& authProvider)
{
    if (!authProvider || *authProvider == QLatin1String("password"))
        return QStringLiteral("Email & password");
    if (*authProvider == QLatin1String("google"))
        return QStringLiteral("Google");
    // Each word: its first letter upper-case, the rest lower-case; the spaces stay as typed.
    const QLocale locale;
    QString label;
    // Only white space starts a new word, so "open-ID connect" becomes "Open-id Connect".
    bool wordStart = true;
    for (const QChar c : *authProvider) {
        if (c.isSpace()) {
            label += c;
            wordStart = true;
        } else {
            label += wordStart ? locale.toUpper(QString(c)) : locale.toLower(QString(c));
            wordStart = false;
        }
    }
    return label;
}

QString editProfileTitle()
{
    return QStringLiteral("Edit profile on ") + SessionViewModel::serviceHost();
}

QUrl webProfileAddress()
{
    // The leading slash makes the path replace any path of the base address instead of extending
    // it, while the scheme and host stay.
    return Config::baseURL().resolved(QUrl(QStringLiteral("/settings/profile")));
}

bool openWebProfile()
{
    return AddressOpener::open(webProfileAddress());
}

} // namespace ProfileSettings
