#pragma once

#include "Views/Sidebar/SidebarCreateLabel.h"
#include "Views/Tools/ToolPopover.h"

#include <QPointer>

class AgentListViewModel;
class FleetActivityModel;
class FleetActivityPanel;
class SettingsPanel;

// "Who is busy", beside the sidebar's buttons that create an employee and a team: opens the
// fleet-wide activity panel in a popover under the button, framed "Who is busy" / "Across
// all your employees" at 460 × 560, built afresh each opening (the spinner again, a fresh
// snapshot, names from the directory as it stands); a press while it is open closes it. A card
// of an employee closes it and opens that employee.
class FleetActivityButton : public SidebarCreateLabel {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Who is busy");
    static inline const QString subtitle = QStringLiteral("Across all your employees");
    static inline const QString symbol = QStringLiteral("waveform.path.ecg");
    static constexpr QSize panelSize{460, 560};

    explicit FleetActivityButton(AgentListViewModel& vm, QWidget* parent = nullptr);

    // The popover's content: the panel of `model` in its frame, which takes the model.
    static SettingsPanel* makeFrame(FleetActivityModel* model);

    // The popover while it is open.
    ToolPopover* popover() const { return m_popover; }

private:
    void openPopover();

    AgentListViewModel& m_vm;
    QPointer<ToolPopover> m_popover;
};
