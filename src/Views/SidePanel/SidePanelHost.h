#pragma once

#include <QWidget>

#include <functional>

class ChatArtifactPreviewView;
class InAppBrowserView;
class QAbstractButton;
class SidePanelModel;
class SidePanelResizeHandle;
class TokenLabel;

// The side panel beside the detail area while it has content: the resize handle on its
// leading edge (none while expanded), then what it shows, made again only when the
// content's id changes: a page in the in-app browser (a new BrowserModel each time), a
// document in the artifact preview's panel style, or a live session named by its address
// with a close button (the live view comes with the live cloud browser). The main window
// gives it its width (SidePanelWidth); a drag of the handle stores each new width at once.
class SidePanelHost : public QWidget {
    Q_OBJECT
public:
    // The toolbar's extra leading inset over a collapsed sidebar's window controls.
    static constexpr int expandedChromeInset = 72;

    explicit SidePanelHost(SidePanelModel& model, QWidget* parent = nullptr);

    SidePanelModel& model() const { return m_model; }
    // The width the main window has for the panel, which bounds a drag of the handle.
    void setAvailableWidth(std::function<double()> available) { m_available = std::move(available); }

    // The address of the live session shown; empty otherwise.
    QString shownAddress() const;
    // The close control of what is shown.
    QAbstractButton* closeButton() const;
    // What is shown: the browser of a page, the preview of a document (null otherwise).
    InAppBrowserView* browser() const { return m_browser; }
    ChatArtifactPreviewView* preview() const { return m_preview; }
    QWidget* contentView() const { return m_content; }
    SidePanelResizeHandle* handle() const { return m_handle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void syncExpansion();
    QWidget* makeContent();
    QWidget* makeLiveHeader(const QString& address);
    int chromeInset() const;
    void resizeTo(double requested);

    SidePanelModel& m_model;
    std::function<double()> m_available;
    SidePanelResizeHandle* m_handle;
    QString m_contentId;
    QWidget* m_content = nullptr;
    InAppBrowserView* m_browser = nullptr;
    ChatArtifactPreviewView* m_preview = nullptr;
    TokenLabel* m_liveAddress = nullptr;
    QAbstractButton* m_liveClose = nullptr;
};
