#include "Views/Web/CallWebView.h"

#include "ViewModels/Web/CallWebModel.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

// The page that asks its holder about every navigation.
class CallWebPage : public QWebEnginePage {
public:
    CallWebPage(CallWebView& holder, QWebEngineProfile* profile)
        : QWebEnginePage(profile)
        , m_holder(holder)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        return m_holder.allowsNavigation(url);
    }

private:
    CallWebView& m_holder;
};

CallWebView::CallWebView(CallWebModel& bridge, QObject* parent)
    : QObject(parent)
    , m_bridge(bridge)
{
    m_profile = new QWebEngineProfile(); // no storage name: off the record, empty
    m_page = new CallWebPage(*this, m_profile);

    // The channel's own script, before the page's.
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (channelScript.open(QIODevice::ReadOnly)) {
        QWebEngineScript script;
        script.setName(QStringLiteral("qwebchannel"));
        script.setSourceCode(QString::fromUtf8(channelScript.readAll()));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        m_page->scripts().insert(script);
    }
    auto* channel = new QWebChannel(m_page);
    channel->registerObject(QStringLiteral("voice"), &m_bridge.channelObject());
    m_page->setWebChannel(channel);

    connect(m_page, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                m_page->setFeaturePermission(origin, feature, permissionFor(origin, feature));
            });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] { m_loading = false; });
    // markup-ok: the call page is the app's own; the one setting in it is a script literal.
    m_page->setHtml(m_bridge.pageHtml(), m_bridge.pageAddress());
}

CallWebView::~CallWebView()
{
    // The page goes before its profile.
    delete m_page;
    delete m_profile;
}

QWebEnginePage::PermissionPolicy CallWebView::permissionFor(const QUrl& origin, QWebEnginePage::Feature feature) const
{
    if (feature == QWebEnginePage::MediaAudioCapture && m_bridge.isPageOrigin(origin))
        return QWebEnginePage::PermissionGrantedByUser;
    return QWebEnginePage::PermissionDeniedByUser;
}

bool CallWebView::allowsNavigation(const QUrl& address) const
{
    if (m_bridge.isPageOrigin(address))
        return true;
    // The document given as text loads from a data address of its own, once.
    return m_loading && address.scheme() == QLatin1String("data");
}
