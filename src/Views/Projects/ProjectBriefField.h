#pragma once

#include "Models/Projects/ProjectOverview.h"

#include <QList>
#include <QString>

#include <algorithm>

// The eight sections of a project's profile as the brief shows and edits them, in the order
// they stand: the profile field each is, its title (the same on the card and in the editor),
// the symbol of its card, the editor's hint and what the card shows while it is empty. The
// description stands apart, above them.
struct ProjectBriefField {
    QString ProjectOverview::*path;
    QString title;
    QString symbol;
    QString hint;
    QString emptyText;

    static const QList<ProjectBriefField>& all();

    static inline const QString descriptionTitle = QStringLiteral("Description");
    static inline const QString descriptionHint = QStringLiteral("What the project is and why it exists.");
    static inline const QString descriptionEmptyText =
        QStringLiteral("Add a clear description of what this project is and why it exists.");

    // A value shows as it is stored unless nothing but blanks and line breaks is left of it;
    // then the empty text shows.
    // Read up to its first character that is not white space (no trimmed copy of a long text).
    static bool showsEmpty(const QString& value)
    {
        return std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.isSpace(); });
    }
};
