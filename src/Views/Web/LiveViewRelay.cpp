/*
 * Forwards each value posted over the web channel to the function given at construction.
 */
#include "Views/Web/LiveViewRelay.h"

LiveViewRelay::LiveViewRelay(std::function<void(const QJsonValue&)> received, QObject* parent)
    : QObject(parent)
    , m_received(std::move(received))
{
}

void LiveViewRelay::post(const QJsonValue& message)
{
    if (m_received)
        m_received(message);
}
