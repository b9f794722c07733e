#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Projects/ProjectSettingsForm.h"
#include "ViewModels/Projects/ProjectLogoActions.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class ProjectDetailModel;
class ProjectLogoCardModel;

// The Settings tab of a project, kept with the project's screen: the form the owner edits
// (name, website, monthly budget, client market and tone, autonomy, public page), filled from
// the project record once it is there and kept through changes of tab, the tab's save,
// archive and delete, its brand card's logo and the rebuild of the project profile. Main
// thread only.
//
// A newer record of the same project (a refresh, the answer to a save or an archive) never
// overwrites what the owner changed: each field still as it was filled takes the record's new
// value, the others stay, and the new record is what later records are compared with. Until
// the project has been read the form holds nothing to save: every control stands disabled.
//
// A save or archive the owner started runs to its end whatever is shown meanwhile; its outcome
// ("Saved", or the refusal on the tab's error line) is held here and shows when the tab shows.
class ProjectSettingsTabModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        // The service's web address, under which the public page lives.
        QUrl serviceBase;
        // Changes the logo and rebuilds the profile.
        ProjectLogoActions brand;
    };

    ProjectSettingsTabModel(ProjectDetailModel& screen, Services services, QObject* parent = nullptr);
    ~ProjectSettingsTabModel() override;

    // ---- The form ----------------------------------------------------------------------------

    const ProjectSettingsForm& form() const { return m_form; }
    // The project has been copied into the form: its controls may be used.
    bool loaded() const { return !m_loadedFor.isEmpty(); }
    void setLabel(const QString& text);
    void setBudget(const QString& text);
    void setWebsite(const QString& text);
    // A country the owner picked fills an empty client language and time zone with the
    // country's typical ones.
    void setCountry(const QString& code);
    void setLanguage(const QString& code);
    void setOwnerLanguage(const QString& code);
    void setTimezone(const QString& zone);
    void setTone(const QString& tone);
    void setPublicPage(bool on);
    void setNotifyEmail(bool on);
    void setAutonomy(const QString& value);
    void setStaffing(const QString& value);

    // Some field differs from what the project holds.
    bool dirty() const;
    // A save or an archive runs.
    bool busy() const { return m_busy; }
    // The last save went through and no other project was filled in since.
    bool saved() const { return m_saved; }
    // Why the last save was refused; empty when there is nothing to say.
    const QString& error() const { return m_error; }
    // Save stands enabled: the form is filled, nothing runs, something changed and the name is
    // not blank.
    bool canSave() const;
    // "Saving…" while busy, else "Save changes".
    QString saveTitle() const;

    // Checks the name and the budget, then sends what changed in one update, compared with the
    // record as it is now.
    QCoro::Task<void> save();
    // Archives an active project, reactivates an archived one; a refusal shows on the screen's
    // error line.
    QCoro::Task<void> toggleArchive();
    // Opens the screen's delete confirmation; nothing is deleted before the owner confirms.
    void askToDelete();

    // ---- The brand card ----------------------------------------------------------------------

    ProjectLogoCardModel& logo() const { return *m_logo; }
    // The project profile is being rebuilt.
    bool regenerating() const { return m_regenerating; }
    // "Rebuilding…" while it is, else "Rebuild".
    QString rebuildTitle() const;
    // Rebuilds the profile every participant reads before acting: a success clears the tab's
    // error line, a failure puts the error's own description there. Runs beside a save or a
    // logo action; only a rebuild already running stops it.
    QCoro::Task<void> regenerateProfile();

    // ---- What the cards say ------------------------------------------------------------------

    QString slug() const;
    // "The address stays /project/<slug> after renaming."
    QString slugNote() const;
    QString budgetHint() const;
    // The service's lines on the languages it resolved, and the project's currency line.
    std::optional<QString> resolvedLine() const;
    std::optional<QString> ownerResolvedLine() const;
    std::optional<QString> currencyLine() const;
    // The project's status is exactly "archived".
    bool archived() const;
    QString dangerTitle() const;
    QString dangerNote() const;
    QString archiveTitle() const;
    // The service's address, "p/" and the slug.
    QString publicAddress() const;
    // Hands the public address to the system's browser.
    void openPublicAddress() const;

Q_SIGNALS:
    void changed();

private:
    // Takes the screen's project record: the first fills the form, a later one is followed.
    void follow();
    void applyCountryDefaults(const QString& code);
    template <class T>
    void edit(T ProjectSettingsForm::* field, const T& value);

    ProjectDetailModel& m_screen;
    const QUrl m_serviceBase;
    ProjectSettingsForm m_form;
    // The record's values the form was filled from or last followed.
    ProjectSettingsForm m_baseline;
    QString m_loadedFor;
    bool m_busy = false;
    bool m_saved = false;
    QString m_error;
    const ProjectLogoActions m_brand;
    ProjectLogoCardModel* m_logo = nullptr;
    bool m_regenerating = false;
    Lifetime m_lifetime;
};
