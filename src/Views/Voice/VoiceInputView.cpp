/*
 * Connects the voice button and the Shift gesture to one dictation model. Clicks and holds become
 * start and stop calls on the model; its change signals and the recorder's come back through
 * sync(), which sets the button from current state, so no input handler touches the button itself.
 */
#include "Views/Voice/VoiceInputView.h"

#include "ViewModels/Voice/VoiceInputModel.h"
#include "Views/Voice/ShiftToTalk.h"
#include "Views/Voice/VoiceInputButton.h"

#include <QHBoxLayout>
#include <QHideEvent>

VoiceInputView::VoiceInputView(std::unique_ptr<VoiceInputModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(model.release())
{
    // As a child the released model is deleted with the view; the other constructor sets no
    // parent, leaving ownership with the caller.
    m_model->setParent(this);
    build();
}

VoiceInputView::VoiceInputView(VoiceInputModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(&model)
{
    build();
}

void VoiceInputView::build()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new VoiceInputButton;
    row->addWidget(m_button);

    connect(m_button, &VoiceInputButton::clicked, this, [this] {
        if (m_model->recorder().isRecording())
            m_model->stopVoiceAndSend();
        else
            m_model->startVoice();
    });
    m_shift = new ShiftToTalk(
        this, [this] { return m_model->canHold(); }, [this] { m_model->startVoiceHold(); },
        [this] { m_model->stopVoiceIntoInput(); });

    VoiceRecorder& recorder = m_model->recorder();
    connect(&recorder, &VoiceRecorder::isRecordingChanged, this, &VoiceInputView::sync);
    connect(&recorder, &VoiceRecorder::elapsedChanged, this, &VoiceInputView::sync);
    connect(m_model, &VoiceInputModel::isTranscribingChanged, this, &VoiceInputView::sync);
    // A caller's model may already be recording, and no signal would announce that.
    sync();
}

void VoiceInputView::sync()
{
    const VoiceRecorder& recorder = m_model->recorder();
    m_button->setClock(VoiceInputModel::clockText(recorder.elapsed()));
    // Transcribing is tested first, so it wins even if the recorder still reports recording.
    m_button->setFace(m_model->isTranscribing() ? VoiceInputButton::Face::transcribing
                      : recorder.isRecording()  ? VoiceInputButton::Face::recording
                                                : VoiceInputButton::Face::microphone);
}

void VoiceInputView::hideEvent(QHideEvent* event)
{
    // The composer going away, not its window being minimised.
    if (!event->spontaneous())
        m_model->leave();
    QWidget::hideEvent(event);
}
