#pragma once

#include <QWidget>

#include <functional>

class AgentLiveBrowserPanelView;
class ChatArtifactPreviewView;
class InAppBrowserView;
class QAbstractButton;
class QVBoxLayout;
class SegmentedControl;
class SidePanelModel;
class SidePanelResizeHandle;

// The side panel beside the detail area while it has content: the resize handle on its
// leading edge (none while expanded), then, over what it shows, the switch between the
// browser of this computer and the employee's cloud browser while the model offers one
// (canSwitchBrowserMode). What it shows is made again only when the content's id changes: a
// page in the in-app browser (a new BrowserModel each time), a document in the artifact
// preview's panel style, or a live session in the live browser view (ended once its session
// is among the model's ended ones). The main window gives it its width (SidePanelWidth); a
// drag of the handle stores each new width at once.
class ErrorStrip;
class SidePanelHost : public QWidget {
    Q_OBJECT
public:
    // The toolbar's extra leading inset over a collapsed sidebar's window controls.
    static constexpr int expandedChromeInset = 72;

    explicit SidePanelHost(SidePanelModel& model, QWidget* parent = nullptr);

    SidePanelModel& model() const { return m_model; }
    // The width the main window has for the panel, which bounds a drag of the handle.
    void setAvailableWidth(std::function<double()> available) { m_available = std::move(available); }

    static inline const QString switchHelp =
        QStringLiteral("Switch between the browser on this computer and the employee cloud browser");
    static constexpr int switchMaxWidth = 220;

    // The address of the live session shown; empty otherwise.
    QString shownAddress() const;
    // The close control of what is shown.
    QAbstractButton* closeButton() const;
    // What is shown: the browser of a page, the preview of a document (null otherwise).
    InAppBrowserView* browser() const { return m_browser; }
    ChatArtifactPreviewView* preview() const { return m_preview; }
    AgentLiveBrowserPanelView* liveView() const { return m_live; }
    // The browser mode switch ("This computer", "Cloud") and the bar it sits in.
    SegmentedControl* modeSwitch() const { return m_switch; }
    QWidget* switchBar() const { return m_switchBar; }
    QWidget* contentView() const { return m_content; }
    SidePanelResizeHandle* handle() const { return m_handle; }
    // The failure of a save whose preview had gone, under the switch bar, with "Dismiss".
    ErrorStrip* saveFailureStrip() const { return m_saveFailure; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void syncExpansion();
    void syncSwitch();
    void syncLive();
    QWidget* makeContent();
    QWidget* makeSwitchBar();
    int chromeInset() const;
    void resizeTo(double requested);

    SidePanelModel& m_model;
    std::function<double()> m_available;
    SidePanelResizeHandle* m_handle;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_switchBar = nullptr;
    ErrorStrip* m_saveFailure = nullptr;
    SegmentedControl* m_switch = nullptr;
    QString m_contentId;
    QWidget* m_content = nullptr;
    InAppBrowserView* m_browser = nullptr;
    ChatArtifactPreviewView* m_preview = nullptr;
    AgentLiveBrowserPanelView* m_live = nullptr;
};
