#pragma once

#include "Models/SidePanel/BrowserSelection.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class BrowserAddressField;
class BrowserModel;
class BrowserProgressBar;
class SymbolButton;
class ThemedLineEdit;
class QPushButton;

// The side panel's web browser over one BrowserModel: back, forward, reload or stop, the
// address field, find, expand, open outside and close in a row; the find bar below it;
// then the page, with a placeholder while there is no address and a progress bar while it
// loads. It keeps only what the owner types and whether the find bar shows; closing,
// expanding and remembering the page go out through its actions. Ctrl+F toggles the find
// bar, Ctrl+L moves into the address field.
class InAppBrowserView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onClose;
        std::function<void()> onToggleExpand;
        // Told of every new page address (none included).
        std::function<void(const std::optional<QUrl>&)> onURLChange;
    };
    // Makes the web view for the model (attaching it) inside `parent`. By default the web
    // pages' module's, loaded on first use; nothing when it cannot be loaded.
    using WebViewMaker = std::function<QWidget*(BrowserModel& model, QWidget* parent)>;

    // The maker a view takes when given none: the module's, unless one was set here (tests
    // that run no web engine set one that makes nothing).
    static void setDefaultWebViewMaker(WebViewMaker maker);

    static inline const QString openOutsideTip = QStringLiteral("Open in your default browser");

    // Takes `model` over (a new one per view). The web view is made when the view first shows,
    // and then opens the selection's address.
    InAppBrowserView(BrowserSelection selection, BrowserModel* model, bool isExpanded, qreal chromeLeadingInset,
                     Actions actions, WebViewMaker makeWebView = {}, QWidget* parent = nullptr);
    // The web view goes before its model: it lets go of the model as it goes.
    ~InAppBrowserView() override;

    BrowserModel& model() const { return *m_model; }
    const BrowserSelection& selection() const { return m_selection; }
    void setExpanded(bool expanded);
    void setChromeLeadingInset(qreal inset);
    qreal chromeLeadingInset() const { return m_inset; }

    SymbolButton* backButton() const { return m_back; }
    SymbolButton* forwardButton() const { return m_forward; }
    SymbolButton* reloadButton() const { return m_reload; }
    BrowserAddressField* addressField() const { return m_addressField; }
    ThemedLineEdit* addressEdit() const;
    SymbolButton* findButton() const { return m_find; }
    SymbolButton* expandButton() const { return m_expand; }
    SymbolButton* openOutsideButton() const { return m_openOutside; }
    SymbolButton* closeButton() const { return m_close; }
    QWidget* findBar() const { return m_findBar; }
    ThemedLineEdit* findField() const { return m_findField; }
    SymbolButton* findPreviousButton() const { return m_findPrevious; }
    SymbolButton* findNextButton() const { return m_findNext; }
    QPushButton* findDoneButton() const { return m_findDone; }
    QWidget* placeholder() const { return m_placeholder; }
    BrowserProgressBar* progressBar() const { return m_progress; }
    QWidget* webView() const { return m_webView; }
    QWidget* toolbar() const { return m_toolbar; }

    // Shows or hides the find bar, its text kept (Ctrl+F, the find button).
    void toggleFind();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildFindBar();
    void commitAddress();
    void openOutside();
    void syncNavigation();
    void syncLoading();
    void syncURL();
    void layoutWebArea();

    BrowserSelection m_selection;
    BrowserModel* m_model;
    bool m_isExpanded;
    qreal m_inset;
    Actions m_actions;
    WebViewMaker m_makeWebView;
    bool m_shownOnce = false;

    QWidget* m_toolbar = nullptr;
    SymbolButton* m_back = nullptr;
    SymbolButton* m_forward = nullptr;
    SymbolButton* m_reload = nullptr;
    BrowserAddressField* m_addressField = nullptr;
    SymbolButton* m_find = nullptr;
    SymbolButton* m_expand = nullptr;
    SymbolButton* m_openOutside = nullptr;
    SymbolButton* m_close = nullptr;
    QWidget* m_findBar = nullptr;
    ThemedLineEdit* m_findField = nullptr;
    SymbolButton* m_findPrevious = nullptr;
    SymbolButton* m_findNext = nullptr;
    QPushButton* m_findDone = nullptr;
    QWidget* m_webArea = nullptr;
    QWidget* m_webView = nullptr;
    QWidget* m_placeholder = nullptr;
    BrowserProgressBar* m_progress = nullptr;
};
