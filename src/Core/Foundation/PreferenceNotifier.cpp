/*
 * Hands out one process-wide notifier and brings every announcement to the thread that notifier
 * lives on.
 */
#include "Core/Foundation/PreferenceNotifier.h"

#include <QCoreApplication>
#include <QThread>

PreferenceNotifier& PreferenceNotifier::shared()
{
    static PreferenceNotifier* notifier = [] {
        auto* made = new PreferenceNotifier; // lives as long as the process
        // The first call may come from another thread, and only the thread an object lives on can
        // move it elsewhere.
        if (const QCoreApplication* app = QCoreApplication::instance(); app && made->thread() != app->thread())
            made->moveToThread(app->thread());
        return made;
    }();
    return *notifier;
}

void PreferenceNotifier::announce(const QString& key)
{
    if (QThread::currentThread() == thread()) {
        Q_EMIT changed(key);
        return;
    }
    // The key is captured by value because the caller's reference may be gone when this runs.
    QMetaObject::invokeMethod(this, [this, key] { Q_EMIT changed(key); }, Qt::QueuedConnection);
}
