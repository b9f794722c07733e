#pragma once

#include "ViewModels/Creation/CreateFlowStageStatus.h"

#include <QWidget>

// The round marker of one stage on the creation rail (20 wide) or strip (14 wide): a check on
// the success colour when completed, a white dot on the accent when active, a faint dot when
// pending and a minus when skipped, the last two on the raised surface with a border.
class CreateStageMarker : public QWidget {
    Q_OBJECT
public:
    CreateStageMarker(CreateFlowStageStatus status, bool compact, QWidget* parent = nullptr);

    CreateFlowStageStatus status() const { return m_status; }
    void setStatus(CreateFlowStageStatus status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CreateFlowStageStatus m_status;
    bool m_compact;
};
