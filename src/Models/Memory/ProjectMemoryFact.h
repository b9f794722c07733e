#pragma once

#include <QList>
#include <QString>

// One shared fact of a project as the memories section shows it. Identity: `id`, the id of
// the shared note it was made from.
struct ProjectMemoryFact {
    qint64 id = 0;
    QString icon;     // an emoji chosen from the fact's words
    QString category; // a heading or key of the text, or "Fact"
    QString content;  // the note's text as written
    QString author;   // as the service names the author
    QString when;     // "MMM d" of the note's creation, or empty

    bool operator==(const ProjectMemoryFact&) const = default;
};

// A titled group of shared facts: "You taught" or "Participants learned". Identity: the title.
struct ProjectMemoryFactGroup {
    QString title;
    QList<ProjectMemoryFact> items;

    bool operator==(const ProjectMemoryFactGroup&) const = default;
};
