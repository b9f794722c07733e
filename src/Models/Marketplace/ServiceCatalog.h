#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// The built-in tables about the outside services ready-made employees are built for: the
// patterns that recognise a service in a description, each service's logo address and the
// popularity order that ranks the storefront. Each table is made on first use, once, and
// only read afterwards, from any thread.
namespace ServiceCatalog {

struct Pattern {
    QString label;
    QRegularExpression regex; // case-insensitive, with ICU's reading of \b and \s
};

// The 35 recognisable services in the order they are tried.
const QList<Pattern>& compiled();

// The label of the first pattern that matches anywhere in the text; none when none does.
std::optional<QString> detect(const QString& text);

// Label → logo address: a path on the service's own address ("/svc-…svg"), an icon of the
// brand-icon service ("<base>/<name>/<RRGGBB>") or a favicon ("<favicon service>?sz=64&
// domain=<domain>"). Looked up exactly; a service without an entry has no logo. An icon whose
// service address is not http(s) is left out.
const QHash<QString, QString>& badges();
std::optional<QString> badge(const QString& label);

// The 328 service names in popularity order, the most popular first.
const QStringList& popularityOrder();
// One past the last place: every name not in the order, and "Other".
inline constexpr int unlistedRank = 328;
// The name's place in the popularity order, looked up exactly (case-sensitive).
int popularityRank(const QString& name);

} // namespace ServiceCatalog
