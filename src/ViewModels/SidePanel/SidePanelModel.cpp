/*
 * Holds what the side panel shows as one optional Content and routes requests to open something
 * into it. The open methods, toggle() and the mode switch end in setContent(), which ignores a
 * value equal to the present one, so Content's equality decides when contentChanged goes out.
 * openInApp() picks a route first and may leave the panel as it is, sending the address to a
 * download or the desktop. The last address and the offered live session are kept apart from the
 * content, so closing the panel loses neither.
 */
#include "ViewModels/SidePanel/SidePanelModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Artifacts/DocumentRouter.h"
#include "Services/Artifacts/DocumentCache.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Artifacts/QuickLookController.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/BrowserModel.h"

QString SidePanelModel::Content::id() const
{
    if (const BrowserSelection* page = web())
        return QStringLiteral("web|") + page->id();
    if (const ArtifactPreviewSelection* shown = document())
        return QStringLiteral("doc|") + shown->id();
    // With the first two kinds ruled out the variant holds a live session, so live() is not null
    // here.
    return QStringLiteral("live|") + live()->id();
}

bool SidePanelModel::Content::operator==(const Content& other) const
{
    // Besides telling kinds apart, this makes the dereference of other.live() below valid.
    if (value.index() != other.value.index())
        return false;
    // One session with a new caption has the same id but is unequal here, so setContent() passes
    // the change on to the views.
    if (const LiveBrowserSelection* session = live())
        return *session == *other.live();
    return id() == other.id();
}

SidePanelModel::SidePanelModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    connect(&m_saves, &ArtifactSaves::failedUnshown, this, [this](const QString& text) { setSaveFailure(text); });
    connect(&m_saves, &ArtifactSaves::started, this, [this] { setSaveFailure(std::nullopt); });
}

void SidePanelModel::setSaveFailure(std::optional<QString> failure)
{
    if (m_saveFailure == failure)
        return;
    m_saveFailure = std::move(failure);
    Q_EMIT saveFailureChanged();
}

void SidePanelModel::dismissSaveFailure()
{
    setSaveFailure(std::nullopt);
}

SidePanelModel::~SidePanelModel()
{
    // Ends the token previewDownload() fetches under and turns its watch false, so a download that
    // resumes later leaves the model's members alone.
    m_lifetime.end();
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

void SidePanelModel::setLastURL(const QUrl& url)
{
    // An empty address is dropped, which keeps the last real one for openBrowserOnLastAddress().
    if (url.isEmpty() || m_lastURL == url)
        return;
    m_lastURL = url;
    Q_EMIT lastURLChanged();
}

void SidePanelModel::addEndedLiveSessionIds(const QSet<QString>& ids)
{
    // unite() only adds, so an unchanged size means no new id: {a, b} with {b} stays at 2 and
    // emits nothing.
    const qsizetype before = m_endedLiveSessionIds.size();
    m_endedLiveSessionIds.unite(ids);
    if (m_endedLiveSessionIds.size() != before)
        Q_EMIT endedLiveSessionIdsChanged();
}

void SidePanelModel::setAvailableLiveSelection(const LiveBrowserSelection& selection)
{
    if (m_availableLiveSelection == selection)
        return;
    m_availableLiveSelection = selection;
    Q_EMIT availableLiveSelectionChanged();
}

void SidePanelModel::openWeb(const QUrl& url)
{
    if (!AddressOpener::isOpenable(url))
        return;
    // Stored before the content changes, so a slot on contentChanged already reads the new last
    // address.
    setLastURL(url);
    setContent(Content{BrowserSelection{url}});
}

void SidePanelModel::openDocument(ArtifactPreviewSelection selection)
{
    setContent(Content{std::move(selection)});
}

void SidePanelModel::openLive(const LiveBrowserSelection& selection)
{
    // Offered first, so canSwitchBrowserMode() is already true for whoever hears contentChanged.
    setAvailableLiveSelection(selection);
    setContent(Content{selection});
}

void SidePanelModel::observeLive(const LiveBrowserSelection& selection)
{
    setAvailableLiveSelection(selection);
    const LiveBrowserSelection* shown = m_content ? m_content->live() : nullptr;
    if (!shown)
        return;
    // `shown` points into m_content, which setContent() replaces, so the next value is completed
    // in a copy beforehand.
    LiveBrowserSelection next = selection;
    // The chat's watcher reports the session it follows without a caption: the same session
    // shown for a sign-in or a hand-over keeps its caption and its mode.
    if (shown->sessionId == selection.sessionId && !selection.title) {
        next.title = shown->title;
        next.isHandoff = shown->isHandoff;
    }
    if (!(*shown == next))
        setContent(Content{std::move(next)});
}

void SidePanelModel::openBrowserOnLastAddress()
{
    // The service's address serves only until a first page is remembered; from then on m_lastURL
    // is never emptied.
    setContent(Content{BrowserSelection{m_lastURL.value_or(m_services.serviceAddress)}});
}

void SidePanelModel::toggle()
{
    if (m_content)
        setContent(std::nullopt);
    else
        openBrowserOnLastAddress();
}

void SidePanelModel::close()
{
    // The expansion ends first, so contentChanged finds the panel at its normal width. toggle()
    // leaves the flag alone, and a panel closed that way reopens as wide as it was.
    setExpanded(false);
    setContent(std::nullopt);
}

void SidePanelModel::toggleExpanded()
{
    setExpanded(!m_isExpanded);
}

bool SidePanelModel::canSwitchBrowserMode() const
{
    return m_availableLiveSelection && m_content && !m_content->document();
}

SidePanelModel::BrowserMode SidePanelModel::browserMode() const
{
    // A document or a closed panel counts as mac too; only a live view is cloud.
    return m_content && m_content->live() ? BrowserMode::cloud : BrowserMode::mac;
}

void SidePanelModel::selectBrowserMode(BrowserMode mode)
{
    if (mode == BrowserMode::mac)
        openBrowserOnLastAddress();
    else if (m_availableLiveSelection)
        openLive(*m_availableLiveSelection);
}

void SidePanelModel::openInApp(const QString& name, const QUrl& url, const std::optional<QString>& mime,
                               const std::optional<QString>& agentID)
{
    const DocumentRoute route = DocumentRouter::route(name, url, mime);
    switch (route) {
    case DocumentRoute::web:
        openWeb(url);
        return;
    case DocumentRoute::external:
        AddressOpener::open(url);
        return;
    case DocumentRoute::quickLook:
        // The task's handle is dropped and the download runs on by itself, bound to the model
        // through m_lifetime.
        previewDownload(name, url);
        return;
    case DocumentRoute::pdf:
    case DocumentRoute::markdown:
    case DocumentRoute::image:
        break;
    }
    ArtifactPreviewSelection selection;
    // Only the three routes previewed in the panel get here; PDF and Markdown both become
    // "document".
    selection.artifact.type = route == DocumentRoute::image ? QStringLiteral("image") : QStringLiteral("document");
    selection.artifact.name = name;
    selection.artifact.url = url;
    // Without a known type the payload gets no "mime" entry at all, rather than an empty one.
    if (mime)
        selection.artifact.payload.insert(QStringLiteral("mime"), *mime);
    selection.artifact.ownerAgentID = agentID;
    selection.agentID = agentID;
    openDocument(std::move(selection));
}

QCoro::Task<void> SidePanelModel::previewDownload(QString name, QUrl url)
{
    // Taken before the wait, since m_lifetime itself may be gone afterwards.
    const Lifetime::Watch watch = m_lifetime.watch();
    QuickLookController& quickLook = m_quickLook ? *m_quickLook : QuickLookController::shared();
    // The cache is a local of the coroutine, so it stays alive while the fetch is suspended.
    DocumentCache cache = m_services.documents(quickLook.folder());
    auto fetching = cache.fetch(name, url, m_lifetime.token());
    const Outcome<QString> copy = co_await attempt(std::move(fetching));
    if (!watch || copy.cancelled())
        co_return;
    // The order matters: *copy is read only once the fetch is known to have succeeded. A preview
    // that reports false falls back to the opener as a failed download does.
    if (copy.failed() || !quickLook.preview(*copy))
        AddressOpener::open(url);
}

std::unique_ptr<BrowserModel> SidePanelModel::makeBrowser() const
{
    // The search address is read at each call, so setWebSearchURL() affects browsers made
    // afterwards, not those already open.
    return m_services.browser(m_webSearchURL);
}

std::unique_ptr<ArtifactPreviewModel> SidePanelModel::makeDocumentPreview(ArtifactPreviewSelection selection)
{
    std::unique_ptr<ArtifactPreviewModel> preview = m_services.documentPreview(std::move(selection));
    // The maker may return null, which is passed on to the caller. The preview is given a pointer
    // to a member of this model, so that pointer is good only while the panel's model lives.
    if (preview)
        preview->setSaves(&m_saves);
    return preview;
}
