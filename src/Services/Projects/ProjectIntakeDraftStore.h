#pragma once

#include "Models/Projects/ProjectIntakeDraft.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QSettings;

// The one unfinished new-project wizard, kept as JSON bytes in the user's preferences for
// up to seven days from its last save. Main thread; the wizard passes the application's
// preferences and the current time.
namespace ProjectIntakeDraftStore {

inline const QString settingsKey = QStringLiteral("varnel.project-intake-draft.v1");

// How old a draft may be, in seconds, and still be restored (seven days, inclusive).
inline constexpr qint64 maxAgeSeconds = 604800;

// Stores the draft stamped with `now` (whatever `updatedAt` it carries), replacing the
// stored one. When the draft cannot be written (`now` is not a valid time) nothing
// changes.
void save(const ProjectIntakeDraft& draft, QSettings& settings, const QDateTime& now);

// The stored draft when it is usable at `now`: bytes that read as a draft of the current
// schema, stamped no later than `now` and at most seven days before it. Anything else is
// removed and gives nothing. Loading does not stamp the draft again.
std::optional<ProjectIntakeDraft> load(QSettings& settings, const QDateTime& now);

// Forgets the draft (once the project it describes exists).
void remove(QSettings& settings);

} // namespace ProjectIntakeDraftStore
