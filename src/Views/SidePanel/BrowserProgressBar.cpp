/*
 * Paints a faint track over the full width and the loaded part above it, repainting when the
 * progress changes.
 */
#include "Views/SidePanel/BrowserProgressBar.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>

#include <algorithm>

BrowserProgressBar::BrowserProgressBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(barHeight);
}

double BrowserProgressBar::shown(double progress)
{
    // A progress of 0 is drawn as 0.02, which is 8 pixels of a 400-pixel bar, and 1.3 is drawn as
    // 1.
    return std::clamp(progress, minimumShown, 1.0);
}

void BrowserProgressBar::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    update();
}

void BrowserProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor track = Theme::accent.on(this);
    track.setAlphaF(0.18);
    painter.fillRect(rect(), track);
    painter.fillRect(QRectF(0, 0, width() * value(), height()), Theme::accent.on(this));
}
