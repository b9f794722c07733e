/*
 * Holds the side panel's content, expansion and last web address; setters store a differing value
 * before signalling, so slots read the new state.
 */
#include "ViewModels/SidePanelModel.h"

SidePanelModel::SidePanelModel(QObject* parent)
    : QObject(parent)
{
}

void SidePanelModel::setContent(std::optional<Content> content)
{
    if (m_content == content)
        return;
    m_content = std::move(content);
    Q_EMIT contentChanged();
}

void SidePanelModel::setExpanded(bool expanded)
{
    if (m_isExpanded == expanded)
        return;
    m_isExpanded = expanded;
    Q_EMIT isExpandedChanged();
}

void SidePanelModel::openWeb(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // An unchanged address sends no lastURLChanged, yet setContent still runs, so a page closed
    // earlier opens again.
    if (m_lastURL != url) {
        m_lastURL = url;
        Q_EMIT lastURLChanged();
    }
    setContent(Content{Content::Kind::Web, url});
}

void SidePanelModel::close()
{
    setExpanded(false);
    setContent(std::nullopt);
}
