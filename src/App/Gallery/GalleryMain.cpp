// Renders every registered screen offscreen from sample data, light and dark:
//
//   orvane-gallery DIR [--scale N] [NAME...]
//
// writes DIR/<name>-light.png and DIR/<name>-dark.png for every screen, or only for the
// screens whose names start with one of the NAMEs.

#include "Gallery.h"
#include "GalleryAnimationDriver.h"

#include "App/Shell/OrvaneApp.h"
#include "Net/Http/LoopbackOnlyNetwork.h"
#include "Views/Widgets/AnimationClock.h"
#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <memory>

namespace {

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    } while (clock.elapsed() < ms);
}

// The screen as drawn now, at the gallery's scale.
QImage drawing(QWidget& widget, QSize size, qreal scale)
{
    QPixmap picture(size * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    widget.render(&picture);
    return picture.toImage();
}

// Waits until the screen's drawing stays the same for a while (at most five seconds): on a
// busy machine the stand-in's answers, and the layouts and scrolls they start, land later
// than the screen's settle time, and a picture taken between them differs from run to run.
// Animations stand still meanwhile, so only what arrives changes the drawing.
void settleDrawing(QWidget& widget, QSize size)
{
    constexpr int quietChecks = 3;
    QElapsedTimer waited;
    waited.start();
    QImage before = drawing(widget, size, 1.0);
    int quiet = 0;
    while (quiet < quietChecks && waited.elapsed() < 5000) {
        settle(80);
        QImage now = drawing(widget, size, 1.0);
        quiet = now == before ? quiet + 1 : 0;
        before = std::move(now);
    }
}

bool wanted(const QString& name, const QStringList& filters)
{
    if (filters.isEmpty())
        return true;
    return std::any_of(filters.begin(), filters.end(), [&](const QString& f) { return name.startsWith(f); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A folder of its own, new for every run, for all the gallery writes: its settings scope
    // (it never touches the user's preferences), the stand-in's cookies and the sample files
    // (everything the screens put under the temporary folder). No run starts from what an
    // earlier one stored, and two runs side by side do not sign each other out.
    QTemporaryDir run;
    const QString settings = QDir(run.path()).filePath(QStringLiteral("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    qputenv("TMPDIR", QFile::encodeName(run.path()));
    QApplication::setOrganizationName(QStringLiteral("OrvaneGallery"));
    QApplication::setApplicationName(QStringLiteral("OrvaneGallery"));
    OrvaneApp::prepareApplication();
    // Renders come from sample data and the loopback stand-in alone, the same on every machine.
    LoopbackOnlyNetwork::install();
    // A steady caret: a focused field shows it in every picture.
    QApplication::setCursorFlashTime(0);
    // Qt's animations and the ones the screens draw themselves (spinners, typing dots, pulses)
    // move only when the gallery moves them, after each screen has settled.
    GalleryAnimationDriver animations;
    animations.install();
    AnimationClock::setSource([&animations] { return animations.elapsed(); });

    QTextStream err(stderr);
    QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-'))) {
        err << "usage: orvane-gallery DIR [--scale N] [NAME...]\n";
        return 2;
    }
    const QString dir = args.takeFirst();
    qreal scale = 1.0;
    QStringList filters;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--scale") && i + 1 < args.size())
            scale = args[++i].toDouble();
        else
            filters << args[i];
    }
    if (scale <= 0)
        scale = 1.0;
    QDir().mkpath(dir);

    int written = 0;
    for (const Gallery::Screen& screen : Gallery::screens()) {
        if (!wanted(screen.name, filters))
            continue;
        for (Appearance appearance : {Appearance::Light, Appearance::Dark}) {
            Theme::setApplicationAppearance(appearance);
            std::unique_ptr<QWidget> widget(screen.build());
            widget->setAttribute(Qt::WA_DontShowOnScreen);
            widget->resize(screen.size);
            widget->show();
            settle(screen.settleMs);
            QElapsedTimer waited;
            waited.start();
            while (!Gallery::isReady(*widget) && waited.elapsed() < 10000)
                settle(10);
            settleDrawing(*widget, screen.size);
            // Whatever the screen started animating runs to its end (or, when it repeats, to
            // the same point of its round) before the picture is taken.
            animations.runFor(2000);
            QPixmap picture(screen.size * scale);
            picture.setDevicePixelRatio(scale);
            picture.fill(Qt::transparent);
            widget->render(&picture);
            const QString file = QDir(dir).filePath(
                QStringLiteral("%1-%2.png").arg(screen.name, appearance == Appearance::Dark ? "dark" : "light"));
            if (!picture.save(file)) {
                err << "orvane-gallery: cannot write " << file << "\n";
                return 1;
            }
            ++written;
        }
    }
    QTextStream(stdout) << "orvane-gallery: wrote " << written << " pictures to " << dir << "\n";
    return 0;
}
