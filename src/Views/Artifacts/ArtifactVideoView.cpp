/*
 * Connects a player to a picture widget and a sound output and starts it at once; hiding pauses
 * it, and nothing here resumes it when it is shown again.
 */
#include "Views/Artifacts/ArtifactVideoView.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

ArtifactVideoView::ArtifactVideoView(const QString& path, QWidget* parent)
    : QWidget(parent)
    , m_picture(new QVideoWidget)
    , m_player(new QMediaPlayer(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_picture);
    // The player is the output's parent, so both go together.
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setVideoOutput(m_picture);
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void ArtifactVideoView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_player->pause();
}
