#pragma once

#include "ViewModels/Composer/LoopToolPanelState.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class ThemedSpinner;
class ToolStatusStrip;

// The "Loop mode" popover of an employee or team chat. It shows the loop settings its
// opener passes in and keeps no copy: every change hands the whole settings, with only
// that field replaced, to `onSave` at once, and the controls show what the opener
// passes next. Everything is disabled while a save runs and until the settings have
// loaded; the limits and the checkbox also while loop mode is off. A failed load
// offers "Retry", which calls `onRetry`.
class ChatLoopToolPanel : public QWidget {
    Q_OBJECT
public:
    using State = LoopToolPanelState;

    ChatLoopToolPanel(const State& state, std::function<void(const LoopToolConfig&)> onSave,
                      std::function<void()> onRetry, QWidget* parent = nullptr);

    void setState(const State& state);

    QCheckBox* loopSwitch() const { return m_switch; }
    QComboBox* iterationsPicker() const { return m_iterations; }
    QComboBox* tokensPicker() const { return m_tokens; }
    QComboBox* costPicker() const { return m_cost; }
    QComboBox* qualityPicker() const { return m_quality; }
    QCheckBox* stopCheckbox() const { return m_stop; }
    ThemedSpinner* spinner() const { return m_spinner; }
    ToolStatusStrip* statusStrip() const { return m_strip; }

private:
    void change(const std::function<void(LoopToolConfig&)>& edit);

    State m_state;
    std::function<void(const LoopToolConfig&)> m_onSave;
    QCheckBox* m_switch = nullptr;
    QComboBox* m_iterations = nullptr;
    QComboBox* m_tokens = nullptr;
    QComboBox* m_cost = nullptr;
    QComboBox* m_quality = nullptr;
    QWidget* m_grid = nullptr;
    QCheckBox* m_stop = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    ToolStatusStrip* m_strip = nullptr;
};
