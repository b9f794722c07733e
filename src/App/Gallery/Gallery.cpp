#include "Gallery.h"

#include <QVariant>

#include <algorithm>

namespace {

QList<Gallery::Screen>& registry()
{
    static QList<Gallery::Screen> screens;
    return screens;
}

const char* const readyProperty = "galleryReady";

} // namespace

namespace Gallery {

void readyWhen(QWidget& screen, std::function<bool()> ready)
{
    screen.setProperty(readyProperty, QVariant::fromValue(std::move(ready)));
}

bool isReady(QWidget& screen)
{
    const QVariant ready = screen.property(readyProperty);
    return !ready.isValid() || ready.value<std::function<bool()>>()();
}

Registration::Registration(QString name, QSize size, std::function<QWidget*()> build, int settleMs)
{
    registry().append({std::move(name), size, std::move(build), settleMs});
}

QList<Screen> screens()
{
    QList<Screen> sorted = registry();
    std::sort(sorted.begin(), sorted.end(), [](const Screen& a, const Screen& b) { return a.name < b.name; });
    return sorted;
}

} // namespace Gallery
