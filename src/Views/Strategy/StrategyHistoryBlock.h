#pragma once

#include "Models/Strategy/ProjectStrategyVersion.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;
class StrategyTextButton;

// The earlier versions: "EARLIER VERSIONS (N)" behind a chevron, and while open one row per
// version after the first, "vN" with "accepted" or "saved by you" over its focus line.
class StrategyHistoryBlock : public QWidget {
    Q_OBJECT
public:
    explicit StrategyHistoryBlock(const QList<ProjectStrategyVersion>& history, QWidget* parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    StrategyTextButton* header() const { return m_header; }
    // The rows shown (none while closed).
    QList<QWidget*> rows() const;

Q_SIGNALS:
    void toggled(bool open);

private:
    QList<ProjectStrategyVersion> m_earlier;
    StrategyTextButton* m_header;
    QWidget* m_rows;
    QVBoxLayout* m_rowColumn;
    bool m_open = false;
};
