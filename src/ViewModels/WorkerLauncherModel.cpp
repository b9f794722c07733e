/*
 * Keeps the launcher's rows and signals only when a new list differs from the old one. The two
 * providers are asked on every call, never cached, and an unset provider gives no value.
 */
#include "ViewModels/WorkerLauncherModel.h"

WorkerLauncherModel::WorkerLauncherModel(Provider deliveryProvider, Provider conversationProvider, QObject* parent)
    : QObject(parent)
    , m_delivery(std::move(deliveryProvider))
    , m_conversation(std::move(conversationProvider))
{
}

void WorkerLauncherModel::setRows(QList<WorkerLauncherRow> rows)
{
    if (m_rows == rows)
        return;
    m_rows = std::move(rows);
    Q_EMIT changed();
}

std::optional<QString> WorkerLauncherModel::deliveryAgent() const
{
    return m_delivery ? m_delivery() : std::nullopt;
}

std::optional<QString> WorkerLauncherModel::conversation() const
{
    return m_conversation ? m_conversation() : std::nullopt;
}
