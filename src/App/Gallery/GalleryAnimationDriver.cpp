/*
 * Advances animation time in whole 16 ms frames, so runFor(20) moves it 32 ms.
 */
#include "GalleryAnimationDriver.h"

#include <QCoreApplication>

void GalleryAnimationDriver::runFor(int ms)
{
    constexpr int frame = 16;
    for (int run = 0; run < ms; run += frame) {
        // Goes first, because advanceAnimation reads the time through elapsed().
        m_elapsed += frame;
        advanceAnimation();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
