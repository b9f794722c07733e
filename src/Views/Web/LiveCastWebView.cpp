/*
 * Adds a message relay to the browser view and turns the viewer page's reports into callbacks. A
 * report travels from the injected script over the web channel to received(), which parses it and
 * holds it until the first load ends. deliver() then compares its origin with the one the viewer
 * loaded at, and aboutToLoad() resets this state for each new address.
 */
#include "Views/Web/LiveCastWebView.h"

#include "Views/Web/LiveViewRelay.h"

#include <QFile>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// Reports held while the viewer's first load runs, at most.
constexpr qsizetype maxHeld = 16;

// Each report carries the origin of the document that posted it, read in the relay's own world.
const char* const relayScript = R"js(
(function () {
  var relay = null, waiting = [];
  function post(message) {
    message.origin = location.origin;
    if (!relay) { waiting.push(message); return; }
    try { relay.post(message); } catch (e) {}
  }
  try {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      relay = channel.objects.qxLive;
      var queued = waiting;
      waiting = [];
      queued.forEach(post);
    });
  } catch (e) {}
  window.addEventListener('message', function (event) {
    try {
      if (event.origin && event.origin !== location.origin) return;
      var d = event.data;
      if (!d) return;
      if (d.type === 'qx-live-expired') {
        post({type: 'expired', reason: d.reason ? String(d.reason) : 'expired'});
      } else if (d.type === 'qx-live-auth-state' && typeof d.hostname === 'string'
                 && typeof d.authenticated === 'boolean') {
        post({type: 'auth', hostname: d.hostname, authenticated: d.authenticated});
      }
    } catch (e) {}
  });
})();
)js";

// Keeps scheme, host and any explicit port, the same form as the script's location.origin, because
// deliver() compares the two as text. An address without a host gives an empty string.
QString originOf(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString(QUrl::FullyEncoded);
}

void addScript(QWebEnginePage& page, const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    page.scripts().insert(script);
}

} // namespace

LiveCastWebView::LiveCastWebView(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent)
    : BrowserWebView(Deferred{}, parent)
    , m_callbacks(std::move(callbacks))
{
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // The relay script needs QWebChannel as soon as it runs; without it the construction throws,
    // the script swallows the error and reports stay queued in the page.
    if (channelScript.open(QIODevice::ReadOnly))
        addScript(page(), QStringLiteral("qwebchannel"), QString::fromUtf8(channelScript.readAll()));
    addScript(page(), QStringLiteral("qxLiveRelay"), QString::fromUtf8(relayScript));
    m_relay = new LiveViewRelay([this](const QJsonValue& body) { received(body); }, this);
    auto* channel = new QWebChannel(&page());
    channel->registerObject(QStringLiteral("qxLive"), m_relay);
    page().setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    connect(&page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!m_firstLoadDone)
            firstLoadFinished(ok);
    });
    // Comes last, so scripts, channel and the loadFinished handler are in place before the page
    // exists.
    load(url);
}

LiveCastWebView::~LiveCastWebView()
{
    // No report reaches the callbacks while the page goes.
    m_callbacks = {};
}

void LiveCastWebView::aboutToLoad()
{
    m_firstLoadDone = false;
    m_viewerOrigin.reset();
    m_held.clear();
}

void LiveCastWebView::firstLoadFinished(bool ok)
{
    m_firstLoadDone = true;
    if (ok) {
        // The page's address now reflects redirects, unlike the one passed to load(). After a
        // failed load the origin stays unset and deliver() drops everything held.
        const QString origin = originOf(page().url());
        if (!origin.isEmpty())
            m_viewerOrigin = origin;
    }
    // The list is emptied before callbacks run, so one that calls load() can't change the list
    // being walked. The origin reset by that load also makes deliver() drop the remaining reports.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held& report : held)
        deliver(report.message, report.origin);
}

void LiveCastWebView::received(const QJsonValue& body)
{
    ++m_received;
    const std::optional<LiveViewMessage> message = LiveViewMessage::read(body);
    if (!message)
        return;
    // A missing origin reads as an empty string, which never matches because an empty viewer
    // origin is not stored.
    const QString origin = body.toObject().value(QLatin1String("origin")).toString();
    if (!m_firstLoadDone) {
        // The earliest reports are kept: with 16 held, a seventeenth is dropped.
        if (m_held.size() < maxHeld)
            m_held.append(Held{*message, origin});
        return;
    }
    deliver(*message, origin);
}

void LiveCastWebView::deliver(const LiveViewMessage& message, const QString& origin)
{
    // The last test looks at the page as it is now: a report posted by the viewer is still dropped
    // if the main frame has since moved to another origin.
    if (!m_viewerOrigin || origin != *m_viewerOrigin || originOf(page().url()) != *m_viewerOrigin)
        return;
    switch (message.kind) {
    case LiveViewMessage::Kind::expired:
        if (m_callbacks.onExpired)
            m_callbacks.onExpired();
        return;
    case LiveViewMessage::Kind::auth:
        if (m_callbacks.onAuthState)
            m_callbacks.onAuthState(message.hostname, message.authenticated);
        return;
    }
}
