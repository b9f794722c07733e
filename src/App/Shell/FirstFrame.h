#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

// The moment a window's first frame is on screen: `then` runs once, from the event loop,
// right after the first paint of any widget of `window` and the flush to the screen that
// follows it in the same pass; calls for one window run in the order they were asked for.
// Asked for before the window is first shown. Qt alone: start-up measurements use it in programs that
// link nothing else of the app.
namespace FirstFrame {

namespace Detail {

// One per window: the calls waiting for its first frame, made in the order they were asked.
class Watch : public QObject {
public:
    explicit Watch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

    void add(std::function<void()> then) { m_calls.push_back(std::move(then)); }
    bool waits() const { return !m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            qApp->removeEventFilter(this);
            m_seen = true;
            // Queued: the pass that paints also flushes the frame before the loop turns.
            QTimer::singleShot(0, this, [this] {
                const std::vector<std::function<void()>> calls = std::move(m_calls);
                deleteLater();
                for (const auto& call : calls)
                    call();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::vector<std::function<void()>> m_calls;
    bool m_seen = false;
};

} // namespace Detail

inline void watch(QWidget* window, std::function<void()> then)
{
    Detail::Watch* watch = nullptr;
    for (QObject* child : window->children())
        if ((watch = dynamic_cast<Detail::Watch*>(child)) && watch->waits())
            break;
        else
            watch = nullptr;
    if (!watch)
        watch = new Detail::Watch(window);
    watch->add(std::move(then));
}

// "--exit-after-first-frame": the program leaves as soon as its first frame is on screen,
// without tearing anything down, so that a measurement timing the whole process (and
// reading its peak memory) sees start to first frame and nothing after it.
inline const char* const exitOption = "--exit-after-first-frame";

inline void exitAfterwardsIfAsked(const QStringList& arguments, QWidget* window)
{
    if (!arguments.contains(QLatin1String(exitOption)))
        return;
    watch(window, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

} // namespace FirstFrame
