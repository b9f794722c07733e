#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

// What the main window's side panel shows. The window reserves room for it beside the
// detail area while it has content (SidePanelWidth); screens open pages in it. Main
// thread only; each field notifies only when it changes.
//
// This holds the web page case; document previews and the live cloud browser come with
// the side panel's own screens.
class SidePanelModel : public QObject {
    Q_OBJECT
public:
    struct Content {
        enum class Kind { Web };
        Kind kind = Kind::Web;
        QUrl url;
        bool operator==(const Content&) const = default;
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
};
