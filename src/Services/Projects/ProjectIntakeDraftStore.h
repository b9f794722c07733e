#pragma once

#include "Models/Projects/ProjectIntakeDraft.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The one unfinished new-project wizard, kept as JSON bytes in the user's preferences for
// up to seven days from its last save. Main thread; the wizard passes the current time.
//
// While the owner types, `keep` holds the newest draft in memory and writes it off the main
// thread once typing pauses (250 ms), and at the latest half a second after the first change
// not yet written, so a burst of keystrokes is one write and nothing typed is lost if the
// application is killed a second later; quitting the application writes what waits first.
// `load` reads what waits before what is on disk; `save` and `remove` replace it (they wait
// for a write under way).
namespace ProjectIntakeDraftStore {

inline const QString settingsKey = QStringLiteral("varnel.project-intake-draft.v1");

// How old a draft may be, in seconds, and still be restored (seven days, inclusive).
inline constexpr qint64 maxAgeSeconds = 604800;

// Stores the draft stamped with `now` (whatever `updatedAt` it carries), replacing the
// stored one. When the draft cannot be written (`now` is not a valid time) nothing
// changes.
void save(const ProjectIntakeDraft& draft, const QDateTime& now);

// The stored draft when it is usable at `now`: bytes that read as a draft of the current
// schema, stamped no later than `now` and at most seven days before it. Anything else is
// removed and gives nothing. Loading does not stamp the draft again.
std::optional<ProjectIntakeDraft> load(const QDateTime& now);

// Forgets the draft (once the project it describes exists).
void remove();

// Stores the draft stamped with `now` soon, off the main
// thread, coalesced with the next ones.
void keep(const ProjectIntakeDraft& draft, const QDateTime& now);
// Forgets the draft off the main thread, after anything
// `keep` still writes.
void forget();
inline constexpr int quietMSecs = 250;
inline constexpr int latestMSecs = 500;
// How many times the draft has been written to (or removed from) the preferences by `keep`
// and `forget` in this process.
int backgroundWrites();

} // namespace ProjectIntakeDraftStore
