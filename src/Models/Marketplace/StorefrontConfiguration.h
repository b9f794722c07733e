#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// What the deployment decides about the storefront of ready-made employees: which of them
// are the built-in ready ones, the exact names of the outside services that are named by
// their web domains, and the web domains whose favicons stand as service logos. The
// stand-in service seeds its storefront from the same values.
namespace StorefrontConfiguration {

// The slugs of the built-in ready employees' names, as GroupSlug::slugify writes them.
const QSet<QString>& readyEmployeeSlugs();

// The outside services that go by their web domain, as the service names them, under the
// place they hold in the popularity order.
const QHash<int, QString>& domainNamedServices();

// Label → web domain of the services whose logo is their site's favicon.
const QHash<QString, QString>& faviconDomains();

} // namespace StorefrontConfiguration
