/*
 * Hosts a web page in a private in-memory profile and skips repeated loads of one address. The
 * protected constructor builds everything without loading, so a derived view can add scripts first
 * and then call load() itself.
 */
#include "Views/Web/BrowserWebView.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

BrowserWebView::BrowserWebView(Deferred, QWidget* parent)
    : LiveWebView(parent)
{
    m_profile = new QWebEngineProfile(); // no storage name: off the record, empty
    m_page = new QWebEnginePage(m_profile);
    m_page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    m_page->setBackgroundColor(Qt::transparent);
    m_view = new QWebEngineView;
    m_view->setPage(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

BrowserWebView::BrowserWebView(const QUrl& url, QWidget* parent)
    : BrowserWebView(Deferred{}, parent)
{
    load(url);
}

BrowserWebView::~BrowserWebView()
{
    // The view goes before its page, the page before its profile.
    delete m_view;
    delete m_page;
    delete m_profile;
}

void BrowserWebView::load(const QUrl& url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    if (address == m_loaded)
        return;
    // Recorded on request, not on success: asking again for an address that failed loads nothing.
    m_loaded = address;
    ++m_loads;
    // Runs before the engine starts, so a derived view resets its state before any new report
    // arrives.
    aboutToLoad();
    m_page->load(url);
}
