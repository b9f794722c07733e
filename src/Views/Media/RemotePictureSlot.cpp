/*
 * Keeps one picture in step with what its host widget wants, watching the host through an event
 * filter. Showing, painting, a changed request and a new store lead to askIfNeeded, which does
 * nothing while m_asked already holds the wanted request. Otherwise it takes the cached picture or
 * starts load, and hold stores the outcome, repaints and signals. Hiding resets m_asked but leaves
 * the held picture in place.
 */
#include "Views/Media/RemotePictureSlot.h"

#include "ViewModels/Media/RemoteImageLoader.h"

#include <QEvent>
#include <QWidget>

RemotePictureSlot::RemotePictureSlot(QWidget* host, Request request, OtherAddress otherAddress, QString what)
    : m_host(host), m_request(std::move(request)), m_otherAddress(otherAddress), m_load(std::move(what))
{
    m_host->installEventFilter(this);
}

void RemotePictureSlot::setStore(RemoteImageStore* store)
{
    m_store = store;
    // Unless m_asked is cleared, the unchanged request would count as asked already and the new
    // store would not be used.
    forget();
    askIfNeeded();
}

void RemotePictureSlot::requestChanged()
{
    askIfNeeded();
}

std::optional<RemoteImageRequest> RemotePictureSlot::request() const
{
    return m_request(m_host->devicePixelRatioF());
}

QImage RemotePictureSlot::shown() const
{
    const std::optional<RemoteImageRequest> wanted = request();
    if (!wanted)
        return {};
    // The held picture goes first, even if it is of an earlier size or, under KeepShown, an
    // earlier address.
    if (!m_image.isNull())
        return m_image;
    return RemoteImageLoader::cached(*wanted, m_store).value_or(QImage());
}

bool RemotePictureSlot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ScreenChangeInternal: // the window's screen, or its scale, changed
        case QEvent::Paint:                // a change of display scale shows here at the latest
            askIfNeeded();
            break;
        case QEvent::Hide:
            forget(); // a later showing asks again (from the cache when the picture is there)
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RemotePictureSlot::forget()
{
    m_load.cancel();
    m_asked.reset();
}

void RemotePictureSlot::askIfNeeded()
{
    if (!m_host->isVisible())
        return;
    const std::optional<RemoteImageRequest> wanted = request();
    // The outer optional tells "not asked yet" from "asked, with nothing to fetch". The check also
    // prevents a loop: a paint leads here, and the update() that follows a new request causes
    // another paint.
    if (m_asked && *m_asked == wanted)
        return;
    m_asked = wanted;
    if (!wanted) {
        m_load.cancel();
        hold(QImage(), QUrl(), false);
        return;
    }
    if (std::optional<QImage> cached = RemoteImageLoader::cached(*wanted, m_store)) {
        m_load.cancel();
        hold(std::move(*cached), wanted->url, false);
        return;
    }
    if (wanted->url != m_imageURL) {
        // Another address: its outcome is still to come.
        m_failed = false;
        if (m_otherAddress == OtherAddress::Clear) {
            m_image = QImage();
            m_imageURL = QUrl();
        }
    }
    // Runs on by itself; a newer request, leaving the screen or the slot's end drops its result.
    (void)load(*wanted, m_load.begin());
    m_host->update();
    Q_EMIT changed();
}

QCoro::Task<void> RemotePictureSlot::load(RemoteImageRequest request, LatestWins::Ticket ticket)
{
    // Copied before the request is moved into the fetch.
    QUrl url = request.url;
    auto fetch = RemoteImageLoader::load(std::move(request), m_store);
    std::optional<QImage> image = co_await fetch;
    // The slot may be gone after the wait, so its members are touched only once the ticket, which
    // lives in the coroutine's own frame, is known to be current.
    if (!ticket.isCurrent())
        co_return;
    const bool failed = !image;
    hold(std::move(image).value_or(QImage()), std::move(url), failed);
}

void RemotePictureSlot::hold(QImage image, QUrl url, bool failed)
{
    m_image = std::move(image);
    m_imageURL = std::move(url);
    m_failed = failed;
    m_host->update();
    Q_EMIT changed();
}
