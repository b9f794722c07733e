#pragma once

#include <QWidget>

#include <memory>

class ShiftToTalk;
class VoiceInputButton;
class VoiceInputModel;

// The composer's dictation control: the voice button (click to record, click the pill to
// stop and send) and Shift-to-talk for the whole composer (hold Shift by itself to record
// into the draft). Leaving the screen throws a running recording away.
class VoiceInputView : public QWidget {
    Q_OBJECT
public:
    // Dictation through a model of the view's own.
    explicit VoiceInputView(std::unique_ptr<VoiceInputModel> model, QWidget* parent = nullptr);
    // Dictation through the caller's model, which must outlive the view.
    explicit VoiceInputView(VoiceInputModel& model, QWidget* parent = nullptr);

    VoiceInputModel& model() const { return *m_model; }
    VoiceInputButton* button() const { return m_button; }
    ShiftToTalk* shiftToTalk() const { return m_shift; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void sync();

    VoiceInputModel* m_model = nullptr;
    VoiceInputButton* m_button = nullptr;
    ShiftToTalk* m_shift = nullptr;
};
