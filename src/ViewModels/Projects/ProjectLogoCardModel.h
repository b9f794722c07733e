#pragma once

#include "Core/Foundation/Lifetime.h"
#include "ViewModels/Projects/ProjectLogoActions.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class ProjectDetailModel;

// The project logo on the Settings tab's brand card: what its preview shows, and its three
// actions (upload a picked file, have one drawn with an optional style hint, remove it), one
// at a time. Kept with the project's screen like the tab's form: an action the owner started
// runs to its end whatever is shown meanwhile, and after each change the screen reads the
// project again at once, so the preview and "Remove" follow the new logo. A failure stays on
// the card. Main thread only.
class ProjectLogoCardModel : public QObject {
    Q_OBJECT
public:
    // The action that runs.
    enum class Busy { None, Upload, Generate, Remove };

    struct Services {
        ProjectLogoActions actions;
    };

    ProjectLogoCardModel(ProjectDetailModel& screen, Services services, QObject* parent = nullptr);
    ~ProjectLogoCardModel() override;

    // The logo's address as the project's settings give it; empty for none.
    QString logoAddress() const;
    // No logo to show: no address, an empty one or one that does not read as an address. The
    // preview shows its placeholder.
    bool placeholder() const;
    // The address to fetch the logo from, taken as it stands (never resolved against the
    // service): only an http or https one. Absent otherwise; the preview then waits, as it
    // does while a picture loads or when it could not be loaded.
    std::optional<QUrl> pictureAddress() const;
    // "Remove" shows: the project has a logo address.
    bool canRemove() const { return !logoAddress().isEmpty(); }

    Busy busy() const { return m_busy; }
    // Upload, Draw and Remove stand enabled: no action runs.
    bool actionsEnabled() const { return m_busy == Busy::None; }
    // "Drawing…" while a drawing runs, else "Draw one for me".
    QString drawTitle() const;
    // Why the last action failed; empty when there is nothing to say.
    const QString& errorText() const { return m_error; }

    // The style hint field and what it holds.
    bool hintShown() const { return m_hintShown; }
    void toggleHint();
    // "Hide style" while the field shows, else "Add a style hint".
    QString hintToggleTitle() const;
    const QString& hint() const { return m_hint; }
    void setHint(const QString& text);

    // The first of the picked files, when there is one: its size is read first, and a file
    // over 4 MiB is refused unread; the file is read off the main thread and sent with the
    // type its extension names.
    QCoro::Task<void> upload(QList<QUrl> files);
    // The hint goes along only while its field shows; a drawing that succeeds empties the
    // field and hides it.
    QCoro::Task<void> generate();
    // Without asking: the owner pressed "Remove".
    QCoro::Task<void> remove();

Q_SIGNALS:
    void changed();

private:
    void begin(Busy busy);
    // The action ended: its failure (none on success) with the fallback text, then idle.
    void end(const std::exception_ptr& failure, const QString& fallback);
    void follow();

    ProjectDetailModel& m_screen;
    const ProjectLogoActions m_actions;
    Busy m_busy = Busy::None;
    QString m_error;
    QString m_hint;
    bool m_hintShown = false;
    QString m_shownAddress;
    Lifetime m_lifetime;
};
