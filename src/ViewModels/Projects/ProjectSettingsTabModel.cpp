/*
 * Keeps an editable form beside the project's saved record and brings the two together whenever
 * the screen reports a project change. Setters write to m_form, while m_baseline remembers the
 * record's values as last seen, so that a merge can tell the owner's edits from the service's.
 * Saving gets back no more than an error text; new record values enter the form through follow().
 * m_busy covers saving and archiving, m_regenerating the profile rebuild.
 */
#include "ViewModels/Projects/ProjectSettingsTabModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Projects/ProjectBudget.h"
#include "Models/Projects/ProjectMarketCatalog.h"
#include "Models/Projects/ProjectSettingsText.h"
#include "Net/Http/PathSegment.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Projects/ProjectActionsModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectLogoCardModel.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"

// m_brand must stay declared before m_logo: members are initialised in declaration order, and the
// logo card is given a copy of m_brand.
ProjectSettingsTabModel::ProjectSettingsTabModel(ProjectDetailModel& screen, Services services, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
    , m_serviceBase(std::move(services.serviceBase))
    , m_brand(std::move(services.brand))
    , m_logo(new ProjectLogoCardModel(screen, {m_brand}, this))
{
    // The screen may already have its project, in which case no signal would come to fill the
    // form.
    follow();
    connect(&screen, &ProjectDetailModel::projectChanged, this, &ProjectSettingsTabModel::follow);
    // The budget hint follows the spend the screen reads.
    connect(&screen, &ProjectDetailModel::workChanged, this, [this, usage = screen.usage()]() mutable {
        // The closure keeps the last spend it saw, hence `mutable`. A workChanged that leaves the
        // spend as it was is not passed on.
        if (usage == m_screen.usage())
            return;
        usage = m_screen.usage();
        Q_EMIT changed();
    });
}

ProjectSettingsTabModel::~ProjectSettingsTabModel()
{
    // Coroutines still waiting on a reply then find their watch false and leave the members alone.
    m_lifetime.end();
}

// Brings the screen's record into the form. The first record, or one with another slug, replaces
// the form outright, unsaved edits included; a further record of the same project is merged.
// Without a project the form stays as it is.
void ProjectSettingsTabModel::follow()
{
    const std::optional<Project>& project = m_screen.project();
    if (!project)
        return;
    const ProjectSettingsForm fresh = ProjectSettingsForm::saved(*project);
    if (m_loadedFor != project->slug) {
        m_loadedFor = project->slug;
        // The old country is kept because m_form is overwritten next. On a first load the form's
        // country goes from empty to, say, "DE", so an empty language or timezone is filled in.
        // m_baseline is set before that and keeps the record's own empty values.
        const QString before = m_form.country;
        m_form = fresh;
        m_baseline = fresh;
        m_saved = false;
        m_error.clear();
        // Filling in a country counts as choosing it.
        if (m_form.country != before)
            applyCountryDefaults(m_form.country);
        Q_EMIT changed();
        return;
    }
    // A record that says nothing new for the form may still change what the cards say (the
    // status, the market): they are told all the same.
    if (fresh != m_baseline) {
        // The merge needs the baseline the edits were made against, so m_baseline may move to the
        // fresh record only afterwards.
        m_form = ProjectSettingsForm::following(m_form, m_baseline, fresh);
        m_baseline = fresh;
    }
    Q_EMIT changed();
}

// Fills in only what is empty: with language "fr" and no timezone, the language stays and the
// timezone gets the country's typical one. A country the catalog has no answer for leaves the
// field empty. It does not emit changed(); the caller does that once all fields are set.
void ProjectSettingsTabModel::applyCountryDefaults(const QString& code)
{
    if (code.isEmpty())
        return;
    if (m_form.language.isEmpty())
        m_form.language = ProjectMarketCatalog::typicalLanguage(code).value_or(QString());
    if (m_form.timezone.isEmpty())
        m_form.timezone = ProjectMarketCatalog::typicalTimezone(code).value_or(QString());
}

// One body for the text and the on/off fields, picked by a pointer to the member. T is deduced
// from both arguments, so the value must have exactly the field's type. Writing the value already
// there emits nothing, so an input that writes back on changed() does not start a loop.
template <class T>
void ProjectSettingsTabModel::edit(T ProjectSettingsForm::* field, const T& value)
{
    if (!loaded() || m_form.*field == value)
        return;
    m_form.*field = value;
    Q_EMIT changed();
}

void ProjectSettingsTabModel::setLabel(const QString& text)
{
    edit(&ProjectSettingsForm::label, text);
}

void ProjectSettingsTabModel::setBudget(const QString& text)
{
    edit(&ProjectSettingsForm::budget, text);
}

void ProjectSettingsTabModel::setWebsite(const QString& text)
{
    edit(&ProjectSettingsForm::website, text);
}

void ProjectSettingsTabModel::setCountry(const QString& code)
{
    // Does not go through edit(), which would emit before the defaults are filled in. Here
    // listeners hear one change, with country, language and timezone already in agreement.
    if (!loaded() || m_form.country == code)
        return;
    m_form.country = code;
    applyCountryDefaults(code);
    Q_EMIT changed();
}

void ProjectSettingsTabModel::setLanguage(const QString& code)
{
    edit(&ProjectSettingsForm::language, code);
}

void ProjectSettingsTabModel::setOwnerLanguage(const QString& code)
{
    edit(&ProjectSettingsForm::ownerLanguage, code);
}

void ProjectSettingsTabModel::setTimezone(const QString& zone)
{
    edit(&ProjectSettingsForm::timezone, zone);
}

void ProjectSettingsTabModel::setTone(const QString& tone)
{
    edit(&ProjectSettingsForm::tone, tone);
}

void ProjectSettingsTabModel::setPublicPage(bool on)
{
    edit(&ProjectSettingsForm::publicPage, on);
}

void ProjectSettingsTabModel::setNotifyEmail(bool on)
{
    edit(&ProjectSettingsForm::notifyEmail, on);
}

void ProjectSettingsTabModel::setAutonomy(const QString& value)
{
    edit(&ProjectSettingsForm::autonomy, value);
}

void ProjectSettingsTabModel::setStaffing(const QString& value)
{
    edit(&ProjectSettingsForm::staffing, value);
}

// Compares with the screen's current record rather than with m_baseline, and is false until a
// record has been loaded.
bool ProjectSettingsTabModel::dirty() const
{
    const std::optional<Project>& project = m_screen.project();
    return loaded() && project && m_form.differsFrom(*project);
}

bool ProjectSettingsTabModel::canSave() const
{
    // A label of nothing but spaces trims to empty and blocks saving, whatever else was edited.
    return loaded() && !m_busy && dirty() && !ProjectSettingsText::trimmedWithLineBreaks(m_form.label).isEmpty();
}

QString ProjectSettingsTabModel::saveTitle() const
{
    return m_busy ? QStringLiteral("Saving\u2026") : QStringLiteral("Save changes");
}

QCoro::Task<void> ProjectSettingsTabModel::save()
{
    const std::optional<Project> project = m_screen.project();
    if (!loaded() || !project || m_busy)
        co_return;
    // The form gives either an update or a refusal text. A refusal ends here: its text is shown,
    // nothing is sent, and m_busy was not yet raised.
    const ProjectSettingsForm::Prepared prepared = m_form.toSave(*project);
    if (!prepared.update) {
        m_error = prepared.refusal;
        Q_EMIT changed();
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    // Held in addition to the hold saveSettings() takes, so it also covers the lines that run here
    // after the reply.
    const WorkInFlight::Hold held = m_screen.work().hold();
    m_busy = true;
    m_saved = false;
    Q_EMIT changed();
    // Refers into `prepared`, which lives in the coroutine's frame and so outlasts the await.
    const ProjectSettingsForm::Update& update = *prepared.update;
    const std::optional<QString> refused =
        co_await m_screen.settingsActions().saveSettings(update.label, update.website, update.settings);
    if (!watch)
        co_return;
    // No text means the save was accepted. If a status change started elsewhere is still running,
    // the text is "Settings are already saving.", which becomes the error and leaves m_saved
    // false.
    m_error = refused.value_or(QString());
    m_saved = !refused;
    m_busy = false;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectSettingsTabModel::toggleArchive()
{
    // Shares m_busy with save(), so neither starts from this tab while the other runs. Failures go
    // to the screen's error line, which is why nothing is read from the result below.
    if (!loaded() || m_busy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = m_screen.work().hold();
    m_busy = true;
    Q_EMIT changed();
    co_await m_screen.settingsActions().toggleArchive();
    if (!watch)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

void ProjectSettingsTabModel::askToDelete()
{
    // The question belongs to the screen's actions model, so this tab takes no hold and raises no
    // flag for it.
    m_screen.actions().askToDelete();
}

QString ProjectSettingsTabModel::slug() const
{
    return m_screen.slug();
}

QString ProjectSettingsTabModel::slugNote() const
{
    return QStringLiteral("The address stays /project/") + slug() + QStringLiteral(" after renaming.");
}

QString ProjectSettingsTabModel::budgetHint() const
{
    return ProjectBudget::hint(m_screen.usage());
}

std::optional<QString> ProjectSettingsTabModel::resolvedLine() const
{
    const std::optional<Project>& project = m_screen.project();
    return project && project->market ? project->market->resolvedLine() : std::nullopt;
}

std::optional<QString> ProjectSettingsTabModel::ownerResolvedLine() const
{
    const std::optional<Project>& project = m_screen.project();
    return project && project->market ? project->market->ownerResolvedLine() : std::nullopt;
}

std::optional<QString> ProjectSettingsTabModel::currencyLine() const
{
    const std::optional<Project>& project = m_screen.project();
    if (!project)
        return std::nullopt;
    // The market's currency comes first: with "EUR" there and "USD" in the metrics the line says
    // EUR, and without a market currency it says USD. With neither there is no line.
    const std::optional<QString> currency =
        project->market && project->market->currency ? project->market->currency : project->metricsCurrency;
    if (!currency)
        return std::nullopt;
    return QStringLiteral("Project currency: ") + *currency
        + QStringLiteral(" \u00B7 change it in Metrics before the first money is recorded.");
}

bool ProjectSettingsTabModel::archived() const
{
    return m_screen.isArchived();
}

QString ProjectSettingsTabModel::dangerTitle() const
{
    return archived() ? QStringLiteral("Reactivate project") : QStringLiteral("Archive project");
}

QString ProjectSettingsTabModel::dangerNote() const
{
    return archived() ? QStringLiteral("Reactivation resumes only work that was parked by archiving.")
                      : QStringLiteral("Archiving pauses queued project work and blocks new tasks and goals. Running "
                                       "work must finish or be closed separately.");
}

QString ProjectSettingsTabModel::archiveTitle() const
{
    return archived() ? QStringLiteral("Reactivate") : QStringLiteral("Archive");
}

QString ProjectSettingsTabModel::publicAddress() const
{
    // Stripping the base's trailing slash keeps "/p/" from following a second slash.
    return m_serviceBase.toString(QUrl::StripTrailingSlash) + QStringLiteral("/p/") + pathSegment(slug());
}

void ProjectSettingsTabModel::openPublicAddress() const
{
    // Strict parsing does not repair a malformed address; such an address opens nothing.
    const QUrl address(publicAddress(), QUrl::StrictMode);
    if (address.isValid())
        AddressOpener::open(address);
}

QString ProjectSettingsTabModel::rebuildTitle() const
{
    return m_regenerating ? QStringLiteral("Rebuilding\u2026") : QStringLiteral("Rebuild");
}

QCoro::Task<void> ProjectSettingsTabModel::regenerateProfile()
{
    // Has a flag of its own, so a rebuild may run beside a save, but not beside another rebuild.
    if (m_regenerating)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = m_screen.work().hold();
    m_regenerating = true;
    Q_EMIT changed();
    const Outcome<void> rebuilt = co_await attempt(m_brand.regenerateProfile(m_screen.slug(), {}));
    if (!watch)
        co_return;
    m_regenerating = false;
    // Shares the error line with save(), so a successful rebuild also clears a text left by a
    // save. An outcome that is neither success nor failure, such as a cancelled request, leaves
    // the line as it was.
    if (rebuilt)
        m_error.clear();
    else if (rebuilt.failed())
        m_error = ErrorText::message(rebuilt.failure);
    Q_EMIT changed();
}
