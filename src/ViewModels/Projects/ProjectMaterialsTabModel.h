#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Memory/ProjectFile.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class ProjectDetailModel;

// The Materials tab of a project's screen: the link field and its "Add", uploads of picked
// or dropped files, and opening and removing a material. The materials are the screen's;
// this model keeps the typed link and whether an upload runs, so both survive switching
// tabs, and its work finishes and writes into the screen even when the tab is gone. Every
// failure goes to the screen's error line; a cancelled request shows nothing.
//
// One link is added at a time: "Add" while an add runs sends nothing. A link that does not
// start with "http://" or "https://" is refused with a line saying so; the field keeps what
// was typed until an add succeeds. One upload runs at a time, too. A removal takes every
// material with the removed identifier out of the list the screen holds when the service
// answers.
//
// The materials the tab lists come with their rows' identities (KeyedIdentities::distinct of
// their ids), made once per change of the screen's materials: at once for up to
// `builtAtOnce` materials, else off the main thread, the materials listed before staying
// until the newest build is in. One build runs apart at a time; a change meanwhile is built
// once it ends, and a build whose model went touches nothing. A build that comes to the
// materials listed announces nothing and keeps them. Main thread only.
class ProjectMaterialsTabModel : public QObject {
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("No materials yet.");
    static inline const QString removeFailedText = QStringLiteral("Could not remove the material.");

    explicit ProjectMaterialsTabModel(ProjectDetailModel& screen, QObject* parent = nullptr);
    ~ProjectMaterialsTabModel() override;

    static constexpr qsizetype builtAtOnce = 2000;

    const QList<ProjectFile>& files() const;
    // The materials the tab lists, and their rows' identities in the same order.
    const QList<ProjectFile>& listedFiles() const { return m_listed.files; }
    const QStringList& listedIdentities() const { return m_listed.identities; }
    // Whether the materials have been read (only then may an empty list read as none), and
    // why their read failed while they never were; Retry reads them again.
    bool filesRead() const;
    QString loadFailure() const;
    QCoro::Task<void> retryLoad();

    const QString& linkDraft() const { return m_linkDraft; }
    void setLinkDraft(const QString& text);
    bool isAddingLink() const { return m_addingLink; }
    bool isUploading() const { return m_uploading; }

    // Hands the typed link to the screen (which trims it and checks its scheme).
    QCoro::Task<void> addLink();
    // Uploads the files (the uploader applies its own limits); the files the service or the
    // uploader refused are named one per line, "name: reason".
    QCoro::Task<void> uploadFiles(QList<QUrl> files);
    QCoro::Task<void> removeFile(ProjectFile file);
    // Opens a material (in the side panel where there is one); whether it went anywhere.
    bool open(const ProjectFile& file) const;
    // Whether the material's address may be opened at all.
    bool isOpenable(const ProjectFile& file) const;

Q_SIGNALS:
    // The link text, whether an add or an upload runs, or the materials listed.
    void changed();

private:
    struct Listed {
        QList<ProjectFile> files;
        QStringList identities;
    };
    static Listed list(const QList<ProjectFile>& files);
    // Lists the screen's materials as they are now (see the class comment).
    void relist();
    QCoro::Task<void> listApart();

    ProjectDetailModel& m_screen;
    Listed m_listed;
    LatestWins m_listing{QStringLiteral("project materials rows")};
    // The materials changed while a build ran apart.
    bool m_listWaiting = false;
    QString m_linkDraft;
    bool m_addingLink = false;
    bool m_uploading = false;
    Lifetime m_lifetime;
};
