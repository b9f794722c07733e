#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Memory/ProjectFile.h"

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class SidePanelModel;

// The materials card beside a project's brief: a preview of the project's files and links,
// adding a link, uploading local files (picked or dropped) and opening a material. The
// model never changes the list itself: links and files go to the host, which reloads the
// list; "View all" hands over to the project's materials. Main thread only.
//
// Adding a link and uploading run independently of each other, each guarded only against
// a second start of its own. They share the error line: each clears it when it starts and
// writes its answer when it ends, so the one that ends last stands. A failed link keeps its
// text for the owner to correct.
//
// A material opens only when its address, a relative one taken against the service, is an
// http or https address with a host: in the side panel when there is one, else with the
// desktop's opener. Any other address leaves its row inert.
//
// The project's screen keeps this model with its overview, so the link typed and the refusal of
// the last one come back as they were left when the overview is shown again, and a link runs to
// its end here whatever is shown meanwhile (one that went through empties the field, unless more
// was typed meanwhile; one refused leaves the card's error line).
class ProjectMaterialsModel : public QObject {
    Q_OBJECT
public:
    // Each answers nothing on success, else the text for the card's error line.
    using AddLink = std::function<QCoro::Task<std::optional<QString>>(QString)>;
    using Upload = std::function<QCoro::Task<std::optional<QString>>(QList<QUrl>)>;
    using OpenMaterials = std::function<void()>;
    using RetryLoad = std::function<void()>;
    struct Host {
        AddLink addLink;
        Upload upload;
        OpenMaterials openMaterials;
        // Reads the materials again after their read failed.
        RetryLoad retryLoad;
    };

    // How many materials the card lists; the rest are counted.
    static constexpr int previewCount = 4;

    // Relative addresses of materials are taken against `service`.
    explicit ProjectMaterialsModel(Host host, QObject* parent = nullptr);
    ProjectMaterialsModel(Host host, QUrl service, QObject* parent = nullptr);
    ~ProjectMaterialsModel() override;

    // --- What the host gives --------------------------------------------------------------

    const QList<ProjectFile>& files() const { return m_files; }
    void setFiles(QList<ProjectFile> files);
    // Why the materials could not be read while they never were (the card shows it, with
    // Retry, in place of its empty state); empty otherwise, and while they are being read.
    const QString& loadFailure() const { return m_loadFailure; }
    // Whether the materials have been read: only then may an empty list read "No materials".
    bool filesRead() const { return m_filesRead; }
    void setLoadState(bool read, QString failure);
    void retryLoad() const;
    // The main window's side panel, where there is one.
    void setSidePanel(SidePanelModel* panel);
    SidePanelModel* sidePanel() const;

    // --- The list -------------------------------------------------------------------------

    // The first four materials, in the host's order.
    QList<ProjectFile> visibleFiles() const;
    // How many are not listed; zero with four or fewer.
    int hiddenCount() const;
    // The address a material opens, or nothing for an inert row.
    std::optional<QUrl> address(const ProjectFile& file) const;
    // Opens a material as above; whether it went anywhere.
    bool open(const ProjectFile& file) const;
    // The size a stored file shows ("1.2 MB", decimal units); nothing for a link or a file
    // whose size the service did not send.
    static std::optional<QString> sizeText(const ProjectFile& file, const QLocale& locale = QLocale());
    void openMaterials() const;

    // --- Adding ---------------------------------------------------------------------------

    const QString& linkDraft() const { return m_link.text; }
    void setLinkDraft(const QString& text);
    // The link text without blanks and line breaks at its ends.
    QString trimmedLink() const { return linkDraft().trimmed(); }
    bool canAddLink() const { return !isAddingLink() && !trimmedLink().isEmpty(); }
    bool isAddingLink() const { return m_link.adding; }
    bool isUploading() const { return m_uploading; }
    // The card's error line; empty when there is none.
    const QString& error() const { return m_error.isEmpty() ? m_link.error : m_error; }

    // Hands the trimmed link to the host, unless one is being added or there is none. The
    // host's nothing empties the field (unless more was typed meanwhile, which stays); its
    // text goes to the error line and the link stays.
    QCoro::Task<void> addLink();
    // Hands every address, in order, to the host's uploader (which applies its own limits),
    // unless an upload runs or the list is empty.
    QCoro::Task<void> upload(QList<QUrl> urls);
    // A drop is taken when it holds an address and no upload runs.
    bool acceptsDrop(const QList<QUrl>& urls) const { return !m_uploading && !urls.isEmpty(); }

Q_SIGNALS:
    // Any field changed.
    void changed();

private:
    Host m_host;
    QUrl m_service;
    QList<ProjectFile> m_files;
    bool m_filesRead = true;
    QString m_loadFailure;
    QPointer<SidePanelModel> m_sidePanel;
    // The link field: the address typed, whether it is being added, the refusal of the last
    // one added.
    struct Link {
        QString text;
        bool adding = false;
        QString error;
    };
    Link m_link;
    bool m_uploading = false;
    // The error line of the last upload (a link's is kept with the link field).
    QString m_error;
    Lifetime m_lifetime;
};
