#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Artifacts/ArtifactPreviewSelection.h"
#include "Models/SidePanel/BrowserSelection.h"
#include "Models/SidePanel/LiveBrowserSelection.h"
#include "Services/Artifacts/DocumentCache.h"
#include "ViewModels/Artifacts/ArtifactSaves.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class ArtifactPreviewModel;
class BrowserModel;
class QuickLookController;

// What the main window's side panel shows: a page in its browser, a document in the
// artifact preview, or the live view of an employee's cloud browser. The window reserves
// room for it beside the detail area while it has content (SidePanelWidth); screens open
// pages, documents and live sessions in it. Main thread only; each field notifies only when
// it changes. Views animate a change of content over contentAnimationMs and an expansion
// over expansionAnimationMs, ease-in-out.
class SidePanelModel : public QObject {
    Q_OBJECT
public:
    static constexpr int contentAnimationMs = 250;
    static constexpr int expansionAnimationMs = 220;

    struct Content {
        std::variant<BrowserSelection, ArtifactPreviewSelection, LiveBrowserSelection> value;

        const BrowserSelection* web() const { return std::get_if<BrowserSelection>(&value); }
        const ArtifactPreviewSelection* document() const { return std::get_if<ArtifactPreviewSelection>(&value); }
        const LiveBrowserSelection* live() const { return std::get_if<LiveBrowserSelection>(&value); }
        // "web|" and the page's address (or "about:blank"), "doc|" and the document's id, or
        // "live|" and the session's id. Two contents of one id are one view.
        QString id() const;
        // Of one kind and one id; two live sessions only when all their fields are equal.
        bool operator==(const Content& other) const;
    };

    // The browser of this computer (a page) or the employee's cloud browser (a live view).
    enum class BrowserMode { mac, cloud };
    // What the panel runs on (the session's, src/App/Shell/SidePanelWiring): the service's
    // address (where the browser opens first), the document cache on a folder, and the makers
    // of its browsers (searching at `searchBase` when set) and of document previews.
    struct Services {
        QUrl serviceAddress;
        std::function<DocumentCache(QString folder)> documents;
        std::function<std::unique_ptr<BrowserModel>(std::optional<QUrl> searchBase)> browser;
        std::function<std::unique_ptr<ArtifactPreviewModel>(ArtifactPreviewSelection)> documentPreview;
    };

    explicit SidePanelModel(Services services, QObject* parent = nullptr);
    ~SidePanelModel() override;

    const std::optional<Content>& content() const { return m_content; }
    // The panel covers the whole detail area.
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    const std::optional<QUrl>& lastURL() const { return m_lastURL; }
    // The browser reports each new page address here, so the browser reopens on it.
    void setLastURL(const QUrl& url);
    // Sessions known to have ended: a live view of one is drawn as ended. Only grows.
    const QSet<QString>& endedLiveSessionIds() const { return m_endedLiveSessionIds; }
    void addEndedLiveSessionIds(const QSet<QString>& ids);
    // The live session a chat offered last; once set, it stays.
    const std::optional<LiveBrowserSelection>& availableLiveSelection() const { return m_availableLiveSelection; }

    // Shows the page in the panel's browser and remembers it as the last address. Only
    // http and https addresses are shown; any other is ignored.
    void openWeb(const QUrl& url);
    // Shows a document in the panel's preview.
    void openDocument(ArtifactPreviewSelection selection);
    // Opens a named document or link as the document router decides: PDF, Markdown and
    // image previews in the panel, other web pages in its browser, office documents, text
    // and archives downloaded into the document cache and handed to the desktop, anything
    // else to the desktop's opener (http and https addresses only). A download that fails
    // hands the address to the desktop's opener instead; a cancelled one opens nothing.
    void openInApp(const QString& name, const QUrl& url, const std::optional<QString>& mime,
                   const std::optional<QString>& agentID);
    // Offers the live session and shows it.
    void openLive(const LiveBrowserSelection& selection);
    // Offers the session a chat's watcher reports; a live view already shown switches to it
    // when it differs. A closed panel, a page or a document stay as they are.
    void observeLive(const LiveBrowserSelection& selection);
    // Closed: opens the browser on the last address (else the service's); open: closes,
    // keeping the expansion.
    void toggle();
    // Closes the panel and ends the expansion.
    void close();
    void toggleExpanded();
    // A live session was offered and the panel shows a page or a live view.
    bool canSwitchBrowserMode() const;
    // mac: the browser on the last address (else the service's); cloud: the offered live
    // session, when there is one.
    void selectBrowserMode(BrowserMode mode);
    BrowserMode browserMode() const;

    // The model of the preview of the document shown. Its saves to disk run in the panel's
    // model, so closing the panel or showing something else in it does not cancel one.
    std::unique_ptr<ArtifactPreviewModel> makeDocumentPreview(ArtifactPreviewSelection selection);
    // A save started from a preview that failed after the preview had gone: the panel shows it
    // until the owner dismisses it or starts another save.
    const std::optional<QString>& saveFailure() const { return m_saveFailure; }
    void dismissSaveFailure();
    // A new, empty model for a browser of the panel.
    std::unique_ptr<BrowserModel> makeBrowser() const;
    // Where the browser searches for typed text that is no address; Config::webSearchURL
    // unless set (tests search at their own stand-in).
    void setWebSearchURL(std::optional<QUrl> url) { m_webSearchURL = std::move(url); }
    // Where downloads for the desktop are stored and shown from; the shared one unless set.
    void setQuickLook(QuickLookController* controller) { m_quickLook = controller; }

Q_SIGNALS:
    void contentChanged();
    void isExpandedChanged();
    void lastURLChanged();
    void availableLiveSelectionChanged();
    void endedLiveSessionIdsChanged();
    void saveFailureChanged();

private:
    void setContent(std::optional<Content> content);
    void setSaveFailure(std::optional<QString> failure);
    void setAvailableLiveSelection(const LiveBrowserSelection& selection);
    void openBrowserOnLastAddress();
    QCoro::Task<void> previewDownload(QString name, QUrl url);

    std::optional<Content> m_content;
    bool m_isExpanded = false;
    std::optional<QUrl> m_lastURL;
    QSet<QString> m_endedLiveSessionIds;
    std::optional<LiveBrowserSelection> m_availableLiveSelection;
    Services m_services;
    std::optional<QUrl> m_webSearchURL;
    QuickLookController* m_quickLook = nullptr;
    std::optional<QString> m_saveFailure;
    // The saves started from the panel's previews; those still running when the panel's
    // model goes end as cancelled.
    ArtifactSaves m_saves;
    Lifetime m_lifetime;
};
