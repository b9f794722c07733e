#pragma once

#include "Models/Transcript/StepSource.h"

#include <QList>
#include <QWidget>

class QAbstractButton;

// The web sources one work step cited, as small link chips (the site's icon and host) on
// one row that never wraps. A chip opens its address through the application's one
// http(s)-checked route and shows the address as its tooltip.
class StepSourceRow : public QWidget {
    Q_OBJECT
public:
    explicit StepSourceRow(QList<StepSource> sources, QWidget* parent = nullptr);

    const QList<StepSource>& sources() const { return m_sources; }
    const QList<QAbstractButton*>& chips() const { return m_chips; }

private:
    QList<StepSource> m_sources;
    QList<QAbstractButton*> m_chips;
};
