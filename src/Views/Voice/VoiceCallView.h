#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class AvatarView;
class CallPageBridge;
class OnScreenWatch;
class QAbstractButton;
class QVariantAnimation;
class ThemedLabel;
class VoiceCallModel;

// The small window of a live voice call with an employee, shown modally over the chat:
// whom the user talks to, the call's state and running time, a ring round the avatar that
// swells while the employee speaks, and the hang-up button. Coming on screen begins the
// call and loads the hidden call page; going away for any reason hangs up. The window
// closes itself when the call ends; a failed call stays open with its error until the
// button closes it.
class VoiceCallView : public QDialog {
    Q_OBJECT
public:
    // Takes the call (a new one per window).
    VoiceCallView(QString agentName, std::optional<QString> avatarURL, VoiceCallModel* call, QWidget* parent = nullptr);
    ~VoiceCallView() override;

    VoiceCallModel& call() const { return *m_call; }
    // The call page (a CallWebView of the web pages' module), once the window has been shown.
    QObject* callPage() const { return m_page; }
    QAbstractButton* hangUpButton() const;
    // A preview draws the call as it stands and starts nothing when shown (the gallery).
    void setPreview(bool preview) { m_preview = preview; }

    // The running time as minutes and seconds ("01:05"); minutes grow past two digits.
    static QString timeString(qint64 elapsed);
    QString statusText() const;
    bool speaking() const;
    // The ring's size factor and opacity as drawn now.
    qreal ringScale() const;
    qreal ringOpacity() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void speakingChanged();

    VoiceCallModel* m_call;
    CallPageBridge* m_bridge;
    QObject* m_page = nullptr;
    bool m_begun = false;
    bool m_preview = false;
    bool m_wasSpeaking = false;
    qreal m_pulse = 0; // 0 … 1: how far the speaking ring has swollen
    QVariantAnimation* m_pulseAnimation;
    OnScreenWatch* m_onScreen;
    AvatarView* m_avatar;
    QWidget* m_ring;
    ThemedLabel* m_status;
    ThemedLabel* m_time;
    ThemedLabel* m_error;
    QAbstractButton* m_hangUp;
};
