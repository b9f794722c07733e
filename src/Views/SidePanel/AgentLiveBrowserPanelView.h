#pragma once

#include "Models/SidePanel/LiveBrowserSelection.h"

#include <QWidget>

#include <functional>

class LiveStatusPill;
class LiveWebView;
class NotificationHub;
class SymbolButton;
class SymbolView;
class TokenLabel;

// The side panel's live view of an employee's cloud browser: a header saying whose browser
// it is and in which state (LIVE, SIGN IN for a hand-over, ENDED), with the expand (only with
// an expand action), open-outside and close buttons; a rule; then the viewer page on black in
// the relaying web view (LiveCastWebView), under the "Browser session ended" overlay once the
// session has ended (the page keeps running beneath it). The page's expiry report posts
// "orvn.liveViewExpired" with the session's identifier, its sign-in reports
// "orvn.browserAuthState". The view keeps no state of its own and calls no model.
class AgentLiveBrowserPanelView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onClose;
        // None: no expand button.
        std::function<void()> onToggleExpand;
    };

    // The web view is made when the view first shows. `hub`: where the reports are posted,
    // the shared hub when null.
    AgentLiveBrowserPanelView(LiveBrowserSelection selection, bool ended, bool isExpanded, Actions actions,
                              NotificationHub* hub = nullptr, QWidget* parent = nullptr);
    // The web view goes before the rest of the view.
    ~AgentLiveBrowserPanelView() override;

    const LiveBrowserSelection& selection() const { return m_selection; }
    // Another state of the same session: the header follows; the page loads only when its
    // address changed.
    void setSelection(const LiveBrowserSelection& selection);
    bool isEnded() const { return m_ended; }
    void setEnded(bool ended);
    void setExpanded(bool expanded);

    TokenLabel* agentLabel() const { return m_label; }
    LiveStatusPill* statusPill() const { return m_pill; }
    SymbolView* globe() const { return m_globe; }
    SymbolButton* expandButton() const { return m_expand; }
    SymbolButton* openOutsideButton() const { return m_openOutside; }
    SymbolButton* closeButton() const { return m_close; }
    QWidget* endedOverlay() const { return m_overlay; }
    QWidget* viewerArea() const { return m_viewer; }
    LiveWebView* webView() const { return m_webView; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncHeader();
    void layoutViewer();

    LiveBrowserSelection m_selection;
    bool m_ended;
    bool m_isExpanded;
    Actions m_actions;
    NotificationHub* m_hub;

    SymbolView* m_globe = nullptr;
    TokenLabel* m_label = nullptr;
    LiveStatusPill* m_pill = nullptr;
    SymbolButton* m_expand = nullptr;
    SymbolButton* m_openOutside = nullptr;
    SymbolButton* m_close = nullptr;
    QWidget* m_rule = nullptr;
    QWidget* m_viewer = nullptr;
    QWidget* m_overlay = nullptr;
    LiveWebView* m_webView = nullptr;
};
