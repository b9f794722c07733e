#pragma once

#include <QObject>
#include <QUrl>
#include <QWebEnginePage>

class CallWebModel;
class QWebEngineProfile;

// The call page of a voice call: a web page with no view of its own (nothing of it is
// shown) that runs the page's document at the service's origin and reaches the call
// (a CallPageBridge, seen as a CallWebModel) through the web channel object "voice". It runs in an off-the-record profile of its
// own, so none of the app's cookies reach it; it may capture audio for its own origin
// and nothing else, and it never leaves its origin.
class CallWebView : public QObject {
    Q_OBJECT
public:
    explicit CallWebView(CallWebModel& bridge, QObject* parent = nullptr);
    ~CallWebView() override;

    QWebEnginePage& page() const { return *m_page; }
    QWebEngineProfile& profile() const { return *m_profile; }

    // What the page is allowed: audio capture for the page's own origin, nothing else.
    QWebEnginePage::PermissionPolicy permissionFor(const QUrl& origin, QWebEnginePage::Feature feature) const;
    // Whether the page may go to an address: only within its own origin, apart from the
    // page's own document as it is first loaded.
    bool allowsNavigation(const QUrl& address) const;

private:
    friend class CallWebPage;
    CallWebModel& m_bridge;
    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    bool m_loading = true; // the page's own document has not finished loading yet
};
