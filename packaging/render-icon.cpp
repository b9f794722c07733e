// Renders the application's SVG icon at the icon theme's fixed sizes, laid out as the theme
// lays them out: render-icon SOURCE.svg NAME FOLDER SIDE... writes FOLDER/<S>x<S>/apps/NAME.png
// for each side S.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv)
{
    // No window system at build time: the offscreen platform is enough to paint into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 5) {
        err << "usage: render-icon SOURCE.svg NAME FOLDER SIDE...\n";
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        err << "render-icon: cannot read " << arguments[1] << "\n";
        return 1;
    }
    for (const QString& text : arguments.mid(4)) {
        bool read = false;
        const int side = text.toInt(&read);
        if (!read || side <= 0) {
            err << "render-icon: not a size: " << text << "\n";
            return 2;
        }
        const QString folder = QDir(arguments[3]).filePath(QStringLiteral("%1x%1/apps").arg(side));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        const QString file = QDir(folder).filePath(arguments[2] + QStringLiteral(".png"));
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            err << "render-icon: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
