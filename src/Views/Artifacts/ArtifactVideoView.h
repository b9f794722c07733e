#pragma once

#include <QWidget>

class QMediaPlayer;
class QVideoWidget;

// A video file, playing with its sound from the moment it is made and paused whenever the
// view is hidden (it goes on when the user plays it again).
class ArtifactVideoView : public QWidget {
    Q_OBJECT
public:
    explicit ArtifactVideoView(const QString& path, QWidget* parent = nullptr);

    QMediaPlayer& player() const { return *m_player; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QVideoWidget* m_picture = nullptr;
    QMediaPlayer* m_player = nullptr;
};
