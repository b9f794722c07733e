#pragma once

#include "Views/PlaceholderPanel.h"

#include <functional>
#include <optional>

class CreateAgentViewModel;

// The employee and team creation wizard over the directory's creation flow. Here a plain
// panel on the home backdrop with its close action; the wizard comes with the creation
// screens.
class CreateAgentView : public PlaceholderPanel {
    Q_OBJECT
public:
    CreateAgentView(CreateAgentViewModel& vm, std::optional<QString> destinationProjectLabel,
                    std::function<void()> onClose, QWidget* parent = nullptr);

    CreateAgentViewModel& flow() const { return m_vm; }
    const std::optional<QString>& destinationProjectLabel() const { return m_destination; }

private:
    void sync();

    CreateAgentViewModel& m_vm;
    std::optional<QString> m_destination;
};
