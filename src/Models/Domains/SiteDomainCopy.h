#pragma once

#include <QString>

// The texts of the site domains screens that belong to no one record.
namespace SiteDomainCopy {

// A host's attach state: "Live", "Attaching…", "Attach failed", else the status capitalised
// by word ("" stays ""). Compared exactly.
QString attachLabel(const QString& status);
// What a domain's connection covers: "Domain only", "Subdomains only", "Domain and
// subdomains", else the kind with its underscores as spaces. Compared exactly.
QString kindLabel(const QString& kind);
// A domain or host name as typed, as it is sent: trimmed of white space and line breaks and
// lower-cased; nothing else changes.
QString typedName(const QString& text);

} // namespace SiteDomainCopy
