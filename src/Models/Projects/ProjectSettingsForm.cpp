/*
 * Moves a project's settings between its record and the editable form. saved() turns a record into
 * a form, and both differsFrom() and toSave() call it to get the values they compare against.
 * toSave() first refuses a form that cannot be saved, then collects the changed fields only.
 * following() merges a newer record into a form under edit, field by field, with the form's
 * earlier state as the reference.
 */
#include "Models/Projects/ProjectSettingsForm.h"

#include "Models/Projects/ProjectBudget.h"
#include "Models/Projects/ProjectSettingsText.h"

namespace {

// The text, or null for an empty one.
JSONValue textOrNull(const QString& text)
{
    // A cleared field goes out as an explicit null, since leaving its key out of the update would
    // mean that nothing changed.
    return text.isEmpty() ? JSONValue() : JSONValue(text);
}

// Three-way merge of one field. With baseline "neutral" and fresh "bold", a field still at
// "neutral" becomes "bold", while one set to "formal" stays. A field changed and then set back to
// its baseline counts as untouched.
template <class T>
void follow(T& field, const T& baseline, const T& fresh)
{
    if (field == baseline)
        field = fresh;
}

} // namespace

ProjectSettingsForm ProjectSettingsForm::saved(const Project& project)
{
    ProjectSettingsForm form;
    form.label = project.label;
    // Called outside the settings check below because it takes the optional settings whole.
    form.budget = ProjectBudget::savedTokens(project.settings);
    form.website = project.websiteUrl.value_or(QString());
    if (const std::optional<ProjectSettings>& s = project.settings) {
        form.country = s->projectCountry.value_or(QString());
        form.language = s->projectLanguage.value_or(QString());
        form.ownerLanguage = s->projectOwnerLanguage.value_or(QString());
        form.timezone = s->projectTimezone.value_or(QString());
        // The form's own initial value serves as the fallback, so the defaults are written in the
        // header alone.
        form.tone = s->projectTone.value_or(form.tone);
        // Only "link" makes the page public; no value, or another one, reads as not public.
        form.publicPage = s->projectVisibility == QStringLiteral("link");
        form.notifyEmail = s->projectNotifyEmail.value_or(form.notifyEmail);
        form.autonomy = s->projectAutonomy.value_or(form.autonomy);
        form.staffing = s->projectStaffing.value_or(form.staffing);
    }
    return form;
}

bool ProjectSettingsForm::differsFrom(const Project& project) const
{
    const ProjectSettingsForm stored = saved(project);
    // Trims less than toSave() does: a line break typed after the name counts as a difference
    // here, yet toSave() cuts it and sends no name for it.
    if (ProjectSettingsText::trimmedOfSpaces(label) != stored.label)
        return true;
    if (budget != stored.budget)
        return true;
    if (ProjectSettingsText::trimmedOfSpaces(website) != stored.website)
        return true;
    return country != stored.country || language != stored.language || ownerLanguage != stored.ownerLanguage
        || timezone != stored.timezone || tone != stored.tone || publicPage != stored.publicPage
        || notifyEmail != stored.notifyEmail || autonomy != stored.autonomy || staffing != stored.staffing;
}

ProjectSettingsForm::Prepared ProjectSettingsForm::toSave(const Project& project) const
{
    const QString name = ProjectSettingsText::trimmedWithLineBreaks(label);
    // A refusal carries no update, so callers get either an update or a reason.
    if (name.isEmpty())
        return {std::nullopt, emptyNameText};
    const ProjectBudget::Reading amount = ProjectBudget::read(budget);
    if (!amount.ok())
        return {std::nullopt, amount.refusal};

    const ProjectSettingsForm stored = saved(project);
    Update update;
    JSONObject& settings = update.settings;
    // Compared as typed text, so another spelling of the same amount is sent as a change; what is
    // sent is the value that was read, not the text.
    if (budget != stored.budget)
        settings.insert(QStringLiteral("project_budget_usd_month"), amount.value);
    if (country != stored.country)
        settings.insert(QStringLiteral("project_country"), textOrNull(country));
    if (language != stored.language)
        settings.insert(QStringLiteral("project_language"), textOrNull(language));
    if (ownerLanguage != stored.ownerLanguage)
        settings.insert(QStringLiteral("project_owner_language"), textOrNull(ownerLanguage));
    if (timezone != stored.timezone)
        settings.insert(QStringLiteral("project_timezone"), textOrNull(timezone));
    if (tone != stored.tone)
        settings.insert(QStringLiteral("project_tone"), tone);
    // Null stands for a page that is not public, which saved() reads back as false.
    if (publicPage != stored.publicPage)
        settings.insert(QStringLiteral("project_visibility"),
                        publicPage ? JSONValue(QStringLiteral("link")) : JSONValue());
    if (notifyEmail != stored.notifyEmail)
        settings.insert(QStringLiteral("project_notify_email"), notifyEmail);
    if (autonomy != stored.autonomy)
        settings.insert(QStringLiteral("project_autonomy"), autonomy);
    if (staffing != stored.staffing)
        settings.insert(QStringLiteral("staffing_mode"), staffing);

    // Name and website travel beside the settings object, and each stays unset when its trimmed
    // text equals the stored one.
    if (name != project.label)
        update.label = name;
    const QString address = ProjectSettingsText::trimmedWithLineBreaks(website);
    if (address != stored.website)
        update.website = address;
    return {update, {}};
}

ProjectSettingsForm ProjectSettingsForm::following(const ProjectSettingsForm& edited,
                                                   const ProjectSettingsForm& baseline, const ProjectSettingsForm& fresh)
{
    // Starts from the edited form, so a field without a follow() line below would keep its edited
    // value and miss newer records.
    ProjectSettingsForm form = edited;
    follow(form.label, baseline.label, fresh.label);
    follow(form.budget, baseline.budget, fresh.budget);
    follow(form.website, baseline.website, fresh.website);
    follow(form.country, baseline.country, fresh.country);
    follow(form.language, baseline.language, fresh.language);
    follow(form.ownerLanguage, baseline.ownerLanguage, fresh.ownerLanguage);
    follow(form.timezone, baseline.timezone, fresh.timezone);
    follow(form.tone, baseline.tone, fresh.tone);
    follow(form.publicPage, baseline.publicPage, fresh.publicPage);
    follow(form.notifyEmail, baseline.notifyEmail, fresh.notifyEmail);
    follow(form.autonomy, baseline.autonomy, fresh.autonomy);
    follow(form.staffing, baseline.staffing, fresh.staffing);
    return form;
}
