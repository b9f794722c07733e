#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// The settings object nested in a project record. Every field is optional and strictly
// typed: a value of another JSON type fails the settings and with it the project.
struct ProjectSettings {
    std::optional<double> projectBudgetUsdMonth;   // "project_budget_usd_month"
    std::optional<bool> projectBudgetOverride;     // "project_budget_override"
    std::optional<QString> projectLanguage;        // "project_language"
    std::optional<QString> projectOwnerLanguage;   // "project_owner_language"
    std::optional<QString> projectCountry;         // "project_country"
    std::optional<QString> projectTimezone;        // "project_timezone"
    std::optional<QString> projectTone;            // "project_tone"
    std::optional<QString> projectVisibility;      // "project_visibility"
    std::optional<QString> projectAutonomy;        // "project_autonomy"
    std::optional<QString> projectStaffing;        // "staffing_mode"
    std::optional<QString> projectDecision;        // "decision_mode"
    std::optional<bool> projectNotifyEmail;        // "project_notify_email"
    std::optional<QString> publicPresentationUrl;  // "public_presentation_url"
    std::optional<QString> projectLogoUrl;         // "project_logo_url"

    // Throws DecodeError.
    static ProjectSettings fromJson(const QJsonValue& value);

    bool operator==(const ProjectSettings&) const = default;
};

size_t qHash(const ProjectSettings& settings, size_t seed = 0);
