#pragma once

#include "Models/Projects/ProjectIntakeSource.h"

#include <QString>
#include <QStringList>

#include <optional>

// The addresses a new project starts its materials with: its website and what the owner
// typed into the links field. Pure; safe on any thread.
namespace ProjectLinks {

// Whether the character ends one typed link: a line break of any kind (LF, CR, VT, FF,
// U+0085, U+2028, U+2029), a comma or a space.
bool isSeparator(QChar c);

// The website as a link: the service's canonical address of its reading when it has one,
// else the typed website; trimmed, with "https://" in front when it names no scheme. It
// must parse as a URL with a host and the scheme "http" or "https" exactly as written
// ("HTTPS://…" gives none). The address as written; nothing when there is none.
std::optional<QString> websiteLink(const std::optional<ProjectIntakeSource>& source, const QString& website);

// The typed links: the text split at every separator, each chunk trimmed of blanks and
// kept when it begins with "http://" or "https://" (case-sensitive); the website link
// first when there is one; each address once, the first occurrence kept.
QStringList parsed(QStringView typed, const std::optional<QString>& websiteLink);

} // namespace ProjectLinks
