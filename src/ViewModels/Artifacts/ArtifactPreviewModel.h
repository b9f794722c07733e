#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Artifacts/ArtifactFileName.h"
#include "Models/Artifacts/ArtifactPreviewSelection.h"
#include "Models/Artifacts/ChatTablePreview.h"
#include "Models/Artifacts/DocumentClass.h"
#include "Models/Artifacts/UserNote.h"
#include "Services/Artifacts/ChatArtifactService.h"
#include "Services/Artifacts/DocumentLoader.h"
#include "ViewModels/Artifacts/ArtifactSaves.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <optional>

// What the artifact preview shows for one selection, and its save and open actions. The
// load fetches by the artifact's type: a note or a table from the employee's workspace,
// a PDF or a video (into a temporary file) or a Markdown text by its address; an image is
// read by the view itself from the address. Every other type is classified by its
// name, address and MIME hint, and only PDF and Markdown documents are fetched. Main
// thread; a load that a newer one superseded writes nothing.
class ArtifactPreviewModel : public QObject {
    Q_OBJECT
public:
    // What the content area shows, by the first that applies.
    enum class Content { loading, error, note, table, pdf, markdown, image, video, none };

    // What the preview reads and downloads through (the session's, src/App/Shell/TranscriptWiring
    // and SidePanelWiring): the employee's workspace notes and tables, and documents by address.
    struct Services {
        ChatArtifactService artifacts;
        DocumentLoader documents;
    };

    ArtifactPreviewModel(ArtifactPreviewSelection selection, Services services, QObject* parent = nullptr);
    ~ArtifactPreviewModel() override;

    const ArtifactPreviewSelection& selection() const { return m_selection; }
    const ChatArtifactReference& artifact() const { return m_selection.artifact; }

    Content content() const;
    bool isLoading() const { return m_loading; }
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<UserNote>& note() const { return m_note; }
    const std::optional<ChatTablePreview>& table() const { return m_table; }
    // The downloaded PDF, in a temporary file.
    const QString& pdfPath() const { return m_pdfPath; }
    // The downloaded video, in a temporary file the player reads.
    const QString& videoPath() const { return m_videoPath; }
    const std::optional<QString>& markdownBody() const { return m_markdownBody; }
    // A short text about the last save or open-externally that failed; the preview stays.
    const std::optional<QString>& notice() const { return m_notice; }

    // The artifact's symbol name.
    QString icon() const;
    // The class of a type that is none of "note", "table", "image", "video".
    std::optional<DocumentKind> documentKind() const;

    // Fills the state from the selection. Clears only the error; never throws.
    QCoro::Task<void> load();

    // What a load would have brought, shown without a request (the gallery's samples); a
    // later load() leaves it as it is.
    struct Loaded {
        std::optional<UserNote> note;
        std::optional<ChatTablePreview> table;
        std::optional<QString> markdownBody;
        QString pdfPath;
        QString videoPath;
        std::optional<QString> error;
    };
    void showLoaded(Loaded loaded);

    bool canSave() const;
    QString suggestedFileName() const;
    // Writes what the preview holds (the PDF, the Markdown text, the note's body), else the
    // download of the address, to `path` through a save file: a failure leaves no partial
    // file and sets `notice`; the content stays as it was. The save runs in `saves` when set,
    // else in the preview's own, which end with it.
    QCoro::Task<void> save(QString path);
    // Where the saves run: the screen's that opened the preview (ChatScreenModel's), which
    // outlive it, so closing the preview ends no save and a failure after it went shows on
    // the screen.
    void setSaves(ArtifactSaves* saves) { m_saves = saves; }

    // Hands the address to the desktop's opener; only http(s) addresses go, anything else
    // is refused and says so in `notice`. Whether it was handed over.
    bool openExternally();

    static inline const QString noURLText = QStringLiteral("This document has no URL.");
    static inline const QString noNoteScopeText = QStringLiteral("This note has no readable workspace scope.");
    static inline const QString noTableScopeText = QStringLiteral("This table has no readable workspace scope.");
    static inline const QString externalRefusedText =
        QStringLiteral("Only web addresses can be opened outside the app.");
    static inline const QString nothingToSaveText = QStringLiteral("Could not save: this artifact has nothing to save.");

Q_SIGNALS:
    void changed();
    void noticeChanged();

private:
    void setNotice(std::optional<QString> text);
    // Shows the loading state while `loading` runs, then hands its value to `take` or shows
    // its failure; nothing once a newer load or the model's end superseded it.
    template <class T>
    QCoro::Task<void> finishLoad(QCoro::Task<T> loading, LatestWins::Ticket ticket, std::function<void(T)> take);

    ArtifactPreviewSelection m_selection;
    ChatArtifactService m_artifacts;
    DocumentLoader m_documents;
    std::optional<UserNote> m_note;
    std::optional<ChatTablePreview> m_table;
    std::optional<QString> m_error;
    bool m_loading = false;
    std::shared_ptr<QTemporaryFile> m_pdfFile; // holds the download named by m_pdfPath
    QString m_pdfPath;
    std::shared_ptr<QTemporaryFile> m_videoFile; // holds the download named by m_videoPath
    QString m_videoPath;
    bool m_preloaded = false;
    std::optional<QString> m_markdownBody;
    std::optional<QString> m_notice;
    LatestWins m_load;
    QPointer<ArtifactSaves> m_saves;
    std::unique_ptr<ArtifactSaves> m_ownSaves;
    Lifetime m_lifetime;
};
