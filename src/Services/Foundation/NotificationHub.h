#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The one in-process notification hub (names in NotificationNames.h). It lives on the
// main thread and delivers at once, in the order observers subscribed; nothing is
// queued for later observers or replayed.
class NotificationHub : public QObject {
    Q_OBJECT
public:
    static NotificationHub& shared();

    // A hub of its own (tests).
    explicit NotificationHub(QObject* parent = nullptr);

    // Delivers `name` with its payload to every observer. Called off the hub's thread,
    // the notification is handed to that thread and delivered there.
    void post(const QString& name, const QVariantMap& payload = {});

    // Calls `handler` with the payload of every `name` posted while `context` lives.
    // Disconnect with the returned connection or by destroying `context`.
    QMetaObject::Connection subscribe(const QString& name, const QObject* context,
                                      std::function<void(const QVariantMap&)> handler);

    // The payload's object when it is a text; nothing when it is missing or of another type.
    static std::optional<QString> objectText(const QVariantMap& payload);

Q_SIGNALS:
    void posted(const QString& name, const QVariantMap& payload);
};
