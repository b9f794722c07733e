#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

// The one-line warnings of a project's screen when a load got the project but not all that
// hangs off it. Each names the parts that failed, in the order they are read.
namespace ProjectLoadWarnings {

// The parts a first load and a live refresh name.
inline constexpr QLatin1String project("project");
inline constexpr QLatin1String materials("materials");
inline constexpr QLatin1String memory("memory");
inline constexpr QLatin1String tasks("tasks");
inline constexpr QLatin1String goals("goals");
inline constexpr QLatin1String usage("usage");

// "Project opened, but materials, memory could not be refreshed."; empty when nothing failed.
QString firstLoad(const QStringList& failedParts);
// "Live update is partial: project, tasks."; empty when nothing failed.
QString liveRefresh(const QStringList& failedParts);
// The warning line under the content: the first load's sentence, then the live refresh's,
// joined by one space, each only when it says something.
QString statusLine(const QString& firstLoadWarning, const QString& liveWarning);

} // namespace ProjectLoadWarnings
