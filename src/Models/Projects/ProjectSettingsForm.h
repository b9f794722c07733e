#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/Project.h"

#include <QString>

#include <optional>

// What the settings tab of a project edits: the name, the website and the monthly budget (in
// ◆ tokens, as typed), the client market and tone, how far the project decides alone, and its
// public page. `saved` reads the values a project record holds (with the defaults where it
// holds none), `differsFrom` is the tab's change check, and `toSave` the one settings update
// that sends only what differs.
struct ProjectSettingsForm {
    QString label;
    QString budget;
    QString website;
    QString country;
    QString language;
    QString ownerLanguage;
    QString timezone;
    QString tone = QStringLiteral("neutral");
    bool publicPage = false;
    bool notifyEmail = true;
    QString autonomy = QStringLiteral("off");
    QString staffing = QStringLiteral("approve");

    static inline const QString emptyNameText = QStringLiteral("Project name cannot be empty.");

    bool operator==(const ProjectSettingsForm&) const = default;

    // The values `project` holds, each field's default where it holds none.
    static ProjectSettingsForm saved(const Project& project);

    // Some field differs from what `project` holds: the name and website with spaces and
    // tabs at their ends ignored, the budget as typed, the others exactly.
    bool differsFrom(const Project& project) const;

    // The update for `project`: the trimmed name and website only when they differ from its
    // own (a cleared website as the empty text), and the settings keys of the fields that
    // differ. Empty when nothing differs.
    struct Update {
        std::optional<QString> label;
        std::optional<QString> website;
        JSONObject settings;
        bool operator==(const Update&) const = default;
    };
    // The update, or why the form cannot be saved (a blank name, a budget that does not read);
    // the budget is checked whether it changed or not.
    struct Prepared {
        std::optional<Update> update;
        QString refusal;
    };
    Prepared toSave(const Project& project) const;

    // The form after a newer record of the same project arrived: each field the owner left as
    // it was in `baseline` takes its value in `fresh`, each field the owner changed stays.
    static ProjectSettingsForm following(const ProjectSettingsForm& edited, const ProjectSettingsForm& baseline,
                                         const ProjectSettingsForm& fresh);
};
