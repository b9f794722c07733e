#pragma once

#include <QString>

// What a project's memory reads of the project's profile: the four sections its overview
// document shows, with the texts as the profile holds them. The project's side fills it from
// the profile it keeps (ProjectOverview::memoryProfile).
struct ProjectMemoryProfile {
    QString productAudience;
    QString desiredResult;
    QString competitors;
    QString constraints;

    bool operator==(const ProjectMemoryProfile&) const = default;
};
