#include "Views/UpdateAvailablePill.h"

#include "Net/Config.h"
#include "Views/SymbolView.h"
#include "Views/Theme.h"
#include "Views/TokenLabel.h"

UpdateAvailablePill::UpdateAvailablePill(const QString& version, QWidget* parent)
    : SidebarStatusPill(parent)
{
    auto* indicator = new SymbolView(QStringLiteral("arrow.down.circle.fill"), 15);
    indicator->setColor(Theme::green);
    setIndicator(indicator);
    titleLabel()->setText(QStringLiteral("Update available"));
    setVersion(version);
}

QString UpdateAvailablePill::detailText(const QString& version)
{
    return Config::serviceName + QLatin1Char(' ') + version + QStringLiteral(" \u2014 tap to install");
}

void UpdateAvailablePill::setVersion(const QString& version)
{
    m_version = version;
    detailLabel()->setText(detailText(version));
}
