#pragma once

#include "Views/Web/LiveWebView.h"

#include <QString>
#include <QUrl>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// A web view of an employee's cloud browser that relays nothing: the chat card's picture. Its
// page runs in an off-the-record profile of its own, so none of the app's or the in-app
// browser's cookies reach the viewer; media plays without a gesture and the page draws on a
// transparent background. An address already loaded is not loaded again.
class BrowserWebView : public LiveWebView {
    Q_OBJECT
public:
    explicit BrowserWebView(const QUrl& url, QWidget* parent = nullptr);
    ~BrowserWebView() override;

    void load(const QUrl& url) override;

    QWebEnginePage& page() const { return *m_page; }
    QWebEngineProfile& profile() const { return *m_profile; }
    // How many times an address was loaded.
    int loads() const { return m_loads; }

protected:
    // For views that add to the page before the first load: loads nothing yet.
    struct Deferred {};
    BrowserWebView(Deferred, QWidget* parent);
    // Told before each new address loads.
    virtual void aboutToLoad() {}

private:
    QWebEngineProfile* m_profile;
    QWebEnginePage* m_page;
    QWebEngineView* m_view;
    QString m_loaded; // the last address loaded, in full
    int m_loads = 0;
};
