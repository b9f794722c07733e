#include "ViewModels/SidePanel/SidePanelModel.h"

#include "Models/Artifacts/DocumentRouter.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"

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

QString SidePanelModel::Content::identity() const
{
    if (kind == Kind::Document && document)
        return QStringLiteral("doc|") + document->id();
    return url.toString();
}

void SidePanelModel::openDocument(ArtifactPreviewSelection selection)
{
    Content content;
    content.kind = Content::Kind::Document;
    content.url = selection.artifact.url.value_or(QUrl());
    content.document = std::move(selection);
    setContent(std::move(content));
}

void SidePanelModel::openInApp(const QString& name, const QUrl& url, const std::optional<QString>& mime,
                               const std::optional<QString>& agentID)
{
    const DocumentRoute route = DocumentRouter::route(name, url, mime);
    if (route == DocumentRoute::browser) {
        openWeb(url);
        return;
    }
    if (route == DocumentRoute::defaultApplication) {
        AddressOpener::open(url);
        return;
    }
    ArtifactPreviewSelection selection;
    selection.artifact.type = route == DocumentRoute::imagePreview ? QStringLiteral("image") : QStringLiteral("document");
    selection.artifact.name = name;
    selection.artifact.url = url;
    if (mime)
        selection.artifact.payload.insert(QStringLiteral("mime"), *mime);
    selection.artifact.ownerAgentID = agentID;
    selection.agentID = agentID;
    openDocument(std::move(selection));
}

std::unique_ptr<ArtifactPreviewModel> SidePanelModel::makeDocumentPreview(ArtifactPreviewSelection selection) const
{
    return std::make_unique<ArtifactPreviewModel>(std::move(selection), m_api ? *m_api : APIClient::shared());
}
