#pragma once

#include "Views/SidePanel/LiveWebViews.h"
#include "Views/Web/LiveWebView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// A live cloud-browser web view without a web engine: it records the addresses it loads
// (each once, as the real ones) and keeps the callbacks, so a test can report what a viewer
// page would.
class RecordingLiveWebView : public LiveWebView {
public:
    RecordingLiveWebView(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent)
        : LiveWebView(parent)
        , callbacks(std::move(callbacks))
    {
        load(url);
    }

    void load(const QUrl& url) override
    {
        if (!loaded.isEmpty() && loaded.last() == url.toString())
            return;
        loaded.append(url.toString());
    }

    LiveViewCallbacks callbacks;
    QStringList loaded;
};

// Every live web view made from here on is a recording one; `made` lists them as they come.
inline void recordLiveWebViews(QList<QPointer<RecordingLiveWebView>>* made = nullptr)
{
    LiveWebViews::setMakers(
        [made](const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent) -> LiveWebView* {
            auto* view = new RecordingLiveWebView(url, std::move(callbacks), parent);
            if (made)
                made->append(view);
            return view;
        },
        [made](const QUrl& url, QWidget* parent) -> LiveWebView* {
            auto* view = new RecordingLiveWebView(url, {}, parent);
            if (made)
                made->append(view);
            return view;
        });
}
