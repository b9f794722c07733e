/*
 * Collects the screens that registrations add before main starts and hands them out as a sorted
 * copy. A builder can attach a readiness check to its widget as a dynamic property, which isReady
 * looks up and calls.
 */
#include "Gallery.h"

#include "Views/Widgets/ActivitySpinner.h"

#include <QVariant>

#include <algorithm>

namespace {

QList<Gallery::Screen>& registry()
{
    // Created on first use, so it exists for whichever source file's registrations are initialized
    // first.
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

void readyWhenNoSpinnerShows(QWidget& screen)
{
    // Capturing the screen by reference works because the check is stored on that same widget.
    readyWhen(screen, [&screen] {
        const QList<ActivitySpinner*> spinners = screen.findChildren<ActivitySpinner*>();
        return std::none_of(spinners.begin(), spinners.end(),
                            [&screen](ActivitySpinner* s) { return s->isVisibleTo(&screen); });
    });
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
