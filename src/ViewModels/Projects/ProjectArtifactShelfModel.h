#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Projects/ProjectArtifact.h"
#include "Services/Projects/ProjectArtifactService.h"

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>


// A project's shelf of what its employees delivered: the list as the service keeps it,
// narrowed by one type key and by a name filter, with renaming (the name is stored with the
// project, not with the file) and hiding an item from the shelf. Main thread only.
//
// Loads may overlap (the refresh button during a load, a rename's reload): the one started
// last decides the list, and an older reply that arrives later is dropped. A refused session
// shows the sign-in notice in place of the rows while the count keeps counting the list an
// earlier load brought. Renames and hides run to their end even when the shelf goes away; a
// rename or hide takes the artifact it is given, so the dialog that asked for it may close
// before the request goes out.
//
// The project's screen keeps the Materials tab's shelf model, so the shelf comes back narrowed
// as it was left (the name filter as typed, the type chosen).
//
// An artifact's name links only where its address, a relative one taken against the
// service, is an http or https address with a host; it opens through `openAddress`.
class ProjectArtifactShelfModel : public QObject {
    Q_OBJECT
public:
    using OpenAddress = std::function<void(const QUrl&)>;

    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString emptyText =
        QStringLiteral("Nothing delivered yet. Files and sites your employees make land here.");
    static inline const QString noMatchText = QStringLiteral("Nothing here under this filter.");
    static inline const QString loadFailedText = QStringLiteral("Could not load the shelf");
    static inline const QString renameFailedText = QStringLiteral("Could not rename this file");
    static inline const QString hideFailedText = QStringLiteral("Could not hide this file");
    static inline const QString fromGoalText = QStringLiteral("from a goal");
    // The name filter shows once the shelf holds more than this many artifacts.
    static constexpr int filterFieldAbove = 8;

    // `filter` is the host's; null: the model keeps its own.
    ProjectArtifactShelfModel(QString slug, ProjectArtifactService service, OpenAddress openAddress,
                              QObject* parent = nullptr);
    ~ProjectArtifactShelfModel() override;

    const QString& slug() const { return m_slug; }

    // The first showing: loads the shelf once. Later calls do nothing.
    void start();
    // Loads the shelf again (the refresh button). Supersedes a load that still runs.
    QCoro::Task<void> load();

    const QList<ProjectArtifact>& artifacts() const { return m_artifacts; }
    // A load runs; true before the first one has started.
    bool loading() const { return m_loading; }
    // The last load was refused because nobody is signed in.
    bool needsLogin() const { return m_needsLogin; }
    // The failure under the shelf; empty for none. Cleared only when a load starts.
    const QString& errorText() const { return m_errorText; }

    const QString& filter() const { return m_nameFilter; }
    void setFilter(const QString& text);
    const QString& typeFilter() const { return m_typeFilter; }
    // The chip row's choice; the empty text shows every type.
    void setTypeFilter(const QString& key);

    // The type keys of all artifacts, in display order.
    QStringList presentTypes() const;
    // The artifacts that pass the type key (one no artifact has is ignored) and the name
    // filter (trimmed, case-insensitive, on the display name), in the service's order.
    QList<ProjectArtifact> shown() const;
    // "3 of 12"; empty while the shelf holds nothing.
    QString countText() const;
    bool showsFilterField() const { return m_artifacts.size() > filterFieldAbove; }

    static QString typeKey(const ProjectArtifact& artifact);
    // The row's symbol by the kind as sent (compared exactly): "globe", "photo", "film",
    // else "doc.text".
    static QString symbolName(const ProjectArtifact& artifact);
    // The meta line's items: who delivered it, "from a goal", the creation day ("d MMM").
    static QStringList metaItems(const ProjectArtifact& artifact, const QLocale& locale = QLocale(),
                                 const QTimeZone& zone = QTimeZone::systemTimeZone());
    // Where the name links to, or nothing for a name shown as plain text.
    std::optional<QUrl> linkOf(const ProjectArtifact& artifact) const;
    // Follows the name's link; whether there was one.
    bool open(const ProjectArtifact& artifact) const;

    // Stores `text`, trimmed, as the artifact's name and then loads the whole shelf again;
    // an empty name sends nothing. One request, with this artifact's address.
    QCoro::Task<void> rename(ProjectArtifact artifact, QString text);
    // Takes the artifact off the shelf; on success every item with its address leaves the
    // list, without a reload.
    QCoro::Task<void> hide(ProjectArtifact artifact);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runLoad(LatestWins::Ticket ticket);

    const QString m_slug;
    ProjectArtifactService m_service;
    OpenAddress m_openAddress;

    bool m_started = false;
    QList<ProjectArtifact> m_artifacts;
    bool m_loading = true;
    bool m_needsLogin = false;
    QString m_errorText;
    // The name filter as typed and the chosen type key (empty: every type).
    QString m_nameFilter;
    QString m_typeFilter;

    Lifetime m_lifetime;
    LatestWins m_load{QStringLiteral("project shelf")};
};
