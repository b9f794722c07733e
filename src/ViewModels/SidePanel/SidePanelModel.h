#pragma once

#include "Models/Artifacts/ArtifactPreviewSelection.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class APIClient;
class ArtifactPreviewModel;

// What the main window's side panel shows. The window reserves room for it beside the
// detail area while it has content (SidePanelWidth); screens open pages in it. Main
// thread only; each field notifies only when it changes.
//
// It holds a web page or a document shown in the artifact preview; the live cloud
// browser comes with the side panel's own screens.
class SidePanelModel : public QObject {
    Q_OBJECT
public:
    struct Content {
        enum class Kind { Web, Document };
        Kind kind = Kind::Web;
        QUrl url;
        // The document case: what the preview shows.
        std::optional<ArtifactPreviewSelection> document;
        // "doc|" and the selection's id for a document; the address for a page.
        QString identity() const;
        bool operator==(const Content& other) const
        {
            return kind == other.kind && url == other.url && identity() == other.identity();
        }
    };

    explicit SidePanelModel(QObject* parent = nullptr);

    const std::optional<Content>& content() const { return m_content; }
    void setContent(std::optional<Content> content);
    // The panel covers the whole detail area.
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    const std::optional<QUrl>& lastURL() const { return m_lastURL; }
    const QSet<QString>& endedLiveSessionIds() const { return m_endedLiveSessionIds; }

    // Shows the page in the panel's browser and remembers it as the last address. Only
    // http and https addresses are shown; any other is ignored.
    void openWeb(const QUrl& url);
    // Shows a document in the panel's preview.
    void openDocument(ArtifactPreviewSelection selection);
    // Opens a named document or link as the document router decides: PDF, Markdown and
    // image previews in the panel, other web addresses in its browser, anything else with
    // the desktop's opener (http and https addresses only).
    void openInApp(const QString& name, const QUrl& url, const std::optional<QString>& mime,
                   const std::optional<QString>& agentID);
    // The model of the preview of the document shown; on the client set here, else the
    // application's shared one.
    std::unique_ptr<ArtifactPreviewModel> makeDocumentPreview(ArtifactPreviewSelection selection) const;
    void setAPIClient(APIClient* api) { m_api = api; }
    // Closes the panel.
    void close();

Q_SIGNALS:
    void contentChanged();
    void isExpandedChanged();
    void lastURLChanged();

private:
    std::optional<Content> m_content;
    bool m_isExpanded = false;
    std::optional<QUrl> m_lastURL;
    QSet<QString> m_endedLiveSessionIds;
    APIClient* m_api = nullptr;
};
