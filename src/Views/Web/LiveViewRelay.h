#pragma once

#include <QJsonValue>
#include <QObject>

#include <functional>

// The web channel object "qxLive" through which the live viewer's relay script hands over
// what the viewer page posted. It passes every report on as it came; its holder reads it.
class LiveViewRelay : public QObject {
    Q_OBJECT
public:
    explicit LiveViewRelay(std::function<void(const QJsonValue&)> received, QObject* parent = nullptr);

    Q_INVOKABLE void post(const QJsonValue& message);

private:
    std::function<void(const QJsonValue&)> m_received;
};
