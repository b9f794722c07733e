#pragma once

#include <QString>
#include <QWidget>

class ThemedSpinner;

// The composer's voice control, 28 points high, in one of three faces: the microphone (a
// round tool icon, "Voice message"), the recording pill (a red dot, the recorded time and a
// stop mark in a red capsule, "Stop and send"), or, while a clip is transcribed, a spinner
// with "TRANSCRIBING…" and nothing to click.
class VoiceInputButton : public QWidget {
    Q_OBJECT
public:
    enum class Face { microphone, recording, transcribing };

    static inline const QString voiceMessageTip = QStringLiteral("Voice message");
    static inline const QString stopAndSendTip = QStringLiteral("Stop and send");
    static inline const QString transcribingText = QStringLiteral("Transcribing\u2026");

    explicit VoiceInputButton(QWidget* parent = nullptr);

    Face face() const { return m_face; }
    void setFace(Face face);
    const QString& clock() const { return m_clock; }
    void setClock(const QString& clock);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // A click on the microphone or on the pill.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sync();
    int pillWidth() const;
    int transcribingWidth() const;

    Face m_face = Face::microphone;
    QString m_clock = QStringLiteral("0:00");
    ThemedSpinner* m_spinner = nullptr;
    bool m_pressed = false;
};
