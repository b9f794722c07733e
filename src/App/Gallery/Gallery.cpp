#include "Gallery.h"

#include <algorithm>

namespace {

QList<Gallery::Screen>& registry()
{
    static QList<Gallery::Screen> screens;
    return screens;
}

} // namespace

namespace Gallery {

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
