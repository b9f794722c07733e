#pragma once

#include "Models/WorkerLauncherRow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The worker launcher of one chat: the workers the user can run from the composer, and
// where a run's results go. For now it holds the rows it is given; listing, running,
// installing and deleting workers come with the workflows.
class WorkerLauncherModel : public QObject {
    Q_OBJECT
public:
    // Asked when a run starts: the employee that receives the results, and the
    // conversation they go to.
    using Provider = std::function<std::optional<QString>()>;

    WorkerLauncherModel(Provider deliveryProvider, Provider conversationProvider, QObject* parent = nullptr);

    const QList<WorkerLauncherRow>& rows() const { return m_rows; }
    void setRows(QList<WorkerLauncherRow> rows);
    std::optional<QString> deliveryAgent() const;
    std::optional<QString> conversation() const;

Q_SIGNALS:
    void changed();

private:
    Provider m_delivery;
    Provider m_conversation;
    QList<WorkerLauncherRow> m_rows;
};
