#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Projects/ProjectOverview.h"
#include "Models/Projects/ProjectOverviewCodec.h"

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The project brief on a project's overview: the stored profile as the host last loaded or
// saved it, and the owner's draft of it while the editor is open. The model does no network
// work: the host loads the profile, says whether it is ready or failed to load, and saves or
// reloads it when asked. Main thread only.
//
// The draft follows each new stored profile while the editor is closed and is left alone
// while it is open, so a reload or another save never overwrites text the owner has not
// saved. Opening and cancelling the editor both start over from the stored profile.
//
// The project's screen keeps this model with its overview, so the editor (open, the draft, a
// save on its way, the error line) comes back as it was left when the overview is shown again,
// and a save runs to its end here whatever is shown meanwhile.
//
// A draft can be saved when nothing is saving, it differs from the stored profile and it
// fits what the service stores: a description of at most 4,000 UTF-16 code units as typed
// (blanks at the ends count) and a document of at most 8,000 (each section stored trimmed).
// Both limits may be reached. The editor never cuts or refuses text at a limit.
class ProjectBriefModel : public QObject {
    Q_OBJECT
public:
    // The host stores the profile: nothing when it is stored (or nothing changed), else the
    // text for the brief's error line. The draft goes as typed; trimming is the host's.
    using Save = std::function<QCoro::Task<std::optional<QString>>(ProjectOverview)>;
    // The host loads the shared context again.
    using Retry = std::function<QCoro::Task<void>()>;

    ProjectBriefModel(Save save, Retry retry, QObject* parent = nullptr);
    ~ProjectBriefModel() override;

    // --- What the host gives --------------------------------------------------------------

    const ProjectOverview& overview() const { return m_overview; }
    void setOverview(ProjectOverview overview);
    // The host holds a loaded profile.
    bool isReady() const { return m_ready; }
    void setReady(bool ready);
    // The host's last load of the shared context failed.
    bool loadFailed() const { return m_loadFailed; }
    void setLoadFailed(bool failed);

    // --- The editor -----------------------------------------------------------------------

    const ProjectOverview& draft() const { return m_form.text; }
    // One of the draft's nine texts, as typed.
    void setDraftText(QString ProjectOverview::*field, const QString& text);
    bool isEditing() const { return m_form.editing; }
    bool isSaving() const { return m_form.saving; }
    // The brief's error line; empty when there is none.
    const QString& error() const { return m_form.error; }

    // What the draft takes of the stored room, and whether it fits.
    ProjectOverviewCodec::StorageSize draftSize() const;
    bool draftFits() const { return draftSize().fits(); }
    bool canSave() const;
    // "<context> / 8,000 context · <description> / 4,000 description", the two counts
    // grouped as `locale` writes whole numbers; the fixed parts are the same everywhere.
    QString limitLabel(const QLocale& locale = QLocale()) const;
    static QString limitLabel(ProjectOverviewCodec::StorageSize size, const QLocale& locale);

    // The "Edit" button shows: the profile is loaded and the editor closed.
    bool canEdit() const { return m_ready && !isEditing(); }
    // Opens the editor on the stored profile and clears the error line.
    void startEditing();
    // Drops the draft for the stored profile, clears the error line and closes the editor;
    // ignored while a save waits.
    void cancelEditing();
    // Hands the draft to the host unless a save waits, the profile is not loaded or the
    // draft is over a limit (then nothing changes and nothing shows). The host's nothing
    // closes the editor; its text goes to the error line and the editor stays with the
    // draft as it was. Whether the draft differs from the stored profile is not asked here:
    // that only enables the button.
    QCoro::Task<void> save();
    // Asks the host to load the shared context again.
    QCoro::Task<void> retry();

Q_SIGNALS:
    // Any field changed.
    void changed();

private:
    // The editor: whether it is open, the profile as typed, whether a save is on its way, and
    // its error line.
    struct Form {
        bool editing = false;
        ProjectOverview text;
        bool saving = false;
        QString error;
    };

    Save m_save;
    Retry m_retry;
    Form m_form;
    ProjectOverview m_overview;
    bool m_ready = false;
    bool m_loadFailed = false;
    Lifetime m_lifetime;
};
