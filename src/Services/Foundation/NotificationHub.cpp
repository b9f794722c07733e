#include "Services/Foundation/NotificationHub.h"

#include "Services/Foundation/NotificationNames.h"

#include <QCoreApplication>
#include <QThread>

NotificationHub& NotificationHub::shared()
{
    // Never destroyed: observers may still disconnect from it while the application ends.
    static NotificationHub* hub = [] {
        auto* created = new NotificationHub;
        if (auto* app = QCoreApplication::instance(); app && created->thread() != app->thread())
            created->moveToThread(app->thread());
        return created;
    }();
    return *hub;
}

NotificationHub::NotificationHub(QObject* parent) : QObject(parent) {}

void NotificationHub::post(const QString& name, const QVariantMap& payload)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, name, payload] { Q_EMIT posted(name, payload); }, Qt::QueuedConnection);
        return;
    }
    Q_EMIT posted(name, payload);
}

QMetaObject::Connection NotificationHub::subscribe(const QString& name, const QObject* context,
                                                   std::function<void(const QVariantMap&)> handler)
{
    return connect(this, &NotificationHub::posted, context,
                   [name, handler = std::move(handler)](const QString& postedName, const QVariantMap& payload) {
                       if (postedName == name)
                           handler(payload);
                   });
}

std::optional<QString> NotificationHub::objectText(const QVariantMap& payload)
{
    const auto found = payload.constFind(NotificationNames::objectKey);
    if (found == payload.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}
