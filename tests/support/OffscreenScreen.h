#pragma once

#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// The screen of a test program on the offscreen platform, set in the program's initMain()
// (before the application starts): its size in device pixels and the scale factor the
// application runs at. Nothing changes on another platform.
namespace OffscreenScreen {

inline void use(QSize pixels, qreal scaleFactor = 1)
{
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        return;
    // Read when the application starts; removed when the program ends.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(pixels.width())
                   .arg(pixels.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    if (scaleFactor != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scaleFactor));
}

} // namespace OffscreenScreen
