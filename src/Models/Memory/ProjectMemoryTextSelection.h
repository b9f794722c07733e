#pragma once

#include <QString>

// One text of a project's shared memory opened in full: a knowledge-base entry or a context
// document. Identity: `id` ("doc:" and a document key, or a row's id).
struct ProjectMemoryTextSelection {
    QString id;
    QString title;
    QString meta; // the line under the title: the kind and date of a note, "Project context"
    QString content;

    bool operator==(const ProjectMemoryTextSelection&) const = default;
};
