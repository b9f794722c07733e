#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

// The screens the gallery renders. Each screen adds itself from its own file in this folder
// with one registration at namespace scope:
//
//     static const Gallery::Registration authLogin{
//         "auth-login", {1280, 820}, [] { return new AuthView(sampleSession()); }};
//
// The builder makes the screen from sample data with no network; the gallery owns and deletes
// the widget. It is called once per appearance, after the appearance is applied, and the
// screen is drawn at `size` (layout points) into <dir>/<name>-light.png and <name>-dark.png.
namespace Gallery {

struct Screen {
    QString name;
    QSize size;
    std::function<QWidget*()> build;
    // How long start-up animations run before the picture is taken.
    int settleMs = 150;
};

struct Registration {
    Registration(QString name, QSize size, std::function<QWidget*()> build, int settleMs = 150);
};

// Every registered screen, sorted by name.
QList<Screen> screens();

// Called by a builder: the picture of `screen` waits, past its settle time, until `ready`
// holds (for at most ten seconds), for a screen whose content comes from the stand-in.
void readyWhen(QWidget& screen, std::function<bool()> ready);
// The condition most screens read from the stand-in wait for: no activity spinner shows in
// `screen` (what it reads has arrived, or failed).
void readyWhenNoSpinnerShows(QWidget& screen);
// Whether the screen's condition holds (true for a screen without one).
bool isReady(QWidget& screen);

} // namespace Gallery
