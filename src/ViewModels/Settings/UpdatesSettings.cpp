/*
 * Composes the texts of the updates page from the application's version, its build number and the
 * host the session talks to.
 */
#include "ViewModels/Settings/UpdatesSettings.h"

#include "Core/Foundation/Config.h"
#include "ViewModels/Account/SessionViewModel.h"

#include <QCoreApplication>

namespace UpdatesSettings {

QString versionLabel(const std::optional<QString>& version, const std::optional<QString>& build)
{
    // Missing and empty are treated alike: version "1.4" without a build gives "1.4 (?)", and
    // neither gives "? (?)".
    const auto part = [](const std::optional<QString>& text) {
        return text && !text->isEmpty() ? *text : QStringLiteral("?");
    };
    return part(version) + QStringLiteral(" (") + part(build) + QLatin1Char(')');
}

QString runningVersionLabel()
{
    // QStringLiteral takes only a literal, so the macro must expand to a quoted string.
    return versionLabel(QCoreApplication::applicationVersion(), QStringLiteral(ORVANE_BUILD_NUMBER));
}

QString subtitle()
{
    return Config::serviceName + QStringLiteral(" checks ") + SessionViewModel::serviceHost() + QStringLiteral(" for a newer version.");
}

QString checkDescription()
{
    return QStringLiteral("Looks for the latest version on ") + SessionViewModel::serviceHost() + QLatin1Char('.');
}

QString availableText(const QString& version)
{
    return Config::serviceName + QLatin1Char(' ') + version;
}

} // namespace UpdatesSettings
