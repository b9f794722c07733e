/*
 * Builds the call page's document and carries messages between that page and the call model. Input
 * comes from two sides: the page calls `post`, and the model's change signals call `sync`. Both
 * can lead to `trySend`, which needs the page's "ready" and the model's session reply together.
 * The three flags only ever turn from false to true, so repeated signals cause no second start or
 * end.
 */
#include "ViewModels/Voice/CallPageBridge.h"

#include "Core/Foundation/Config.h"
#include "ViewModels/Voice/VoiceCallModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The page's script. CLIENT is replaced by [address, integrity] of the vendor's client.
const char* const pageTemplate = R"html(<!doctype html>
<html><head><meta charset="utf-8"></head>
<body style="margin:0;background:transparent">
<script type="module">
const [clientAddress, clientIntegrity] = CLIENT;
let conversation = null;
let voice = null;
const post = (message) => { try { voice.post(message); } catch (e) {} };
const text = (e) => typeof e === 'string' ? e
  : (e && typeof e.message === 'string' ? e.message : 'Voice connection error');
async function loadClient() {
  const reply = await fetch(clientAddress, { integrity: clientIntegrity, credentials: 'omit', cache: 'no-store' });
  if (!reply.ok) throw new Error('voice client ' + reply.status);
  const module = URL.createObjectURL(new Blob([await reply.text()], { type: 'text/javascript' }));
  try { return await import(module); } finally { URL.revokeObjectURL(module); }
}
window.__start = async (s) => {
  try {
    const client = await loadClient();
    const common = {
      customLlmExtraBody: { orvane_call_id: s.call_id },
      onModeChange: (m) => post({ type: 'mode', mode: m && m.mode === 'speaking' ? 'speaking' : 'listening' }),
      onError: (e) => post({ type: 'error', message: text(e) }),
      onDisconnect: () => post({ type: 'disconnect' }),
    };
    if (s.dynamic_variables) common.dynamicVariables = s.dynamic_variables;
    let failure = null;
    if (s.signed_url) {
      try { conversation = await client.Conversation.startSession({ ...common, signedUrl: s.signed_url, connectionType: 'websocket' }); }
      catch (e) { failure = e; }
    }
    if (!conversation && s.token) {
      try { conversation = await client.Conversation.startSession({ ...common, conversationToken: s.token, connectionType: 'webrtc' }); }
      catch (e) { failure = e; }
    }
    if (!conversation) throw (failure === null ? 'no voice transport' : failure);
    post({ type: 'active' });
  } catch (e) {
    const t = text(e).toLowerCase();
    const refused = t.includes('permission') || t.includes('denied') || t.includes('notallowed');
    post({ type: 'error', message: refused ? 'Microphone access denied' : 'Could not connect the call' });
  }
};
window.__end = async () => {
  const open = conversation;
  conversation = null;
  if (open) { try { await open.endSession(); } catch (e) {} }
  post({ type: 'ended' });
};
new QWebChannel(qt.webChannelTransport, (channel) => {
  voice = channel.objects.voice;
  voice.pageStart.connect((s) => window.__start(s));
  voice.pageEnd.connect(() => window.__end && window.__end());
  post({ type: 'ready' });
});
</script>
</body></html>
)html";

} // namespace

CallPageBridge::CallPageBridge(VoiceCallModel& call, QObject* parent)
    : QObject(parent)
    , m_call(call)
{
    // Both signals lead to one slot that reads the model's state afresh. A reply stored before
    // these connections existed is still picked up when the page posts "ready".
    connect(&m_call, &VoiceCallModel::startRawChanged, this, &CallPageBridge::sync);
    connect(&m_call, &VoiceCallModel::endRequestedChanged, this, &CallPageBridge::sync);
}

QString CallPageBridge::pageHtml() const
{
    // A relative client address is resolved against the service's address; an absolute one stays
    // as it is.
    const QUrl address = m_call.serviceAddress().resolved(Config::voiceClientURL());
    const QJsonArray client{address.toString(QUrl::FullyEncoded), Config::voiceClientIntegrity()};
    // A setting never closes the script early.
    QString literal = QString::fromUtf8(QJsonDocument(client).toJson(QJsonDocument::Compact));
    // JavaScript reads the escape back as "<", so the script still sees the setting's exact
    // characters.
    literal.replace(QLatin1String("<"), QLatin1String("\\u003c"));
    QString html = QString::fromUtf8(pageTemplate);
    // The semicolon is part of the match and is put back after the literal.
    html.replace(QLatin1String("CLIENT;"), literal + QLatin1Char(';'));
    return html;
}

QUrl CallPageBridge::pageAddress() const
{
    // Works on a copy: the path is replaced, while scheme, host and port stay those that
    // `isPageOrigin` compares.
    QUrl address = m_call.serviceAddress();
    address.setPath(QStringLiteral("/_voice"));
    return address;
}

bool CallPageBridge::isPageOrigin(const QUrl& address) const
{
    const QUrl& own = m_call.serviceAddress();
    // Fills in a port left out of either address: under https, no port and an explicit 443 match,
    // while 8443 does not.
    const int defaultPort = own.scheme() == QLatin1String("https") ? 443 : 80;
    return address.isValid() && address.scheme() == own.scheme() && address.host() == own.host()
           && address.port(defaultPort) == own.port(defaultPort);
}

void CallPageBridge::post(const QVariantMap& message)
{
    // A message without a string type is not taken as "ready"; it goes on to the call, which
    // ignores it.
    if (message.value(QStringLiteral("type")) == QStringLiteral("ready")
        && message.value(QStringLiteral("type")).typeId() == QMetaType::QString) {
        m_ready = true;
        trySend();
        return;
    }
    m_call.handle(message);
}

void CallPageBridge::sync()
{
    // The end is checked before any start, so a hangup wins when both are due. The page answers
    // `pageEnd` with "ended", which reaches `hangup` again and stops there.
    if (m_call.endRequested() && !m_ended) {
        m_ended = true;
        Q_EMIT pageEnd();
        return;
    }
    trySend();
}

void CallPageBridge::trySend()
{
    // A call hung up before its page started has nothing to start.
    if (!m_ready || m_started || m_ended || !m_call.startRaw())
        return;
    // Set before the signal, so a call back into this method while it is being emitted cannot
    // start the page twice.
    m_started = true;
    // Text that is not a JSON object gives an empty map; the page then has neither a signed_url
    // nor a token and posts an error.
    Q_EMIT pageStart(QJsonDocument::fromJson(m_call.startRaw()->toUtf8()).object().toVariantMap());
}
