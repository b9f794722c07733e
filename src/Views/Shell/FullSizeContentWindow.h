#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

// Reports what the main window's chrome rows need to know about the window they sit in:
// how far below the window's top the title-bar buttons are centred, and whether the
// window is in full screen. It follows the widget it is attached to from window to
// window; moving into a window reports both values afresh, leaving one forgets them.
//
// The window keeps the platform's own frame and title bar here, so no title-bar buttons
// lie over the content and the centre is never reported: the chrome rows leave no gap
// for buttons and keep the 14 points they start from. Full screen is reported once per
// change, from the window's state.
class FullSizeContentWindow : public QObject {
    Q_OBJECT
public:
    FullSizeContentWindow(QWidget* view, std::function<void(qreal)> onTrafficLightCenterY,
                          std::function<void(bool)> onFullscreen, QObject* parent = nullptr);

    // Follows the view into its current window (call when the view is shown or moved).
    void attach(QWidget* window);
    QWidget* window() const { return m_window; }

    // Reports a measured centre: only values strictly between 2 and 60 points that differ
    // from the last report by more than 0.25 points.
    void reportCenter(qreal distance);
    // Re-reads the window and reports what changed.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_view;
    QPointer<QWidget> m_window;
    qreal m_lastCenterY = -1;
    std::optional<bool> m_lastFullscreen;
    std::function<void(qreal)> m_onTrafficLightCenterY;
    std::function<void(bool)> m_onFullscreen;
};
