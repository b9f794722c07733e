#pragma once

#include <QList>
#include <QString>

// One choice of a settings picker: the value kept and sent, and what the picker shows.
struct ProjectSettingsChoice {
    QString value;
    QString label;
    bool operator==(const ProjectSettingsChoice&) const = default;
};

namespace ProjectSettingsChoices {

const QList<ProjectSettingsChoice>& tones();
// "Next goals"
const QList<ProjectSettingsChoice>& autonomy();
// "Adding people"
const QList<ProjectSettingsChoice>& staffing();

} // namespace ProjectSettingsChoices
