#include "Views/Widgets/AppFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Qt sizes fonts in typographic points at the screen's logical resolution; the interface's
// sizes are layout points, one per device-independent pixel.
qreal logicalDpi()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const qreal dpi = screen->logicalDotsPerInchY();
        if (dpi > 0)
            return dpi;
    }
    return 96.0;
}

void useColourEmoji()
{
    if (!QFontDatabase::hasFamily(AppFonts::emojiFamily))
        return;
    // A substitute is where Qt looks for a character the family lacks before it asks the
    // system, for every font of that family (labels, fields, text documents alike). A
    // family that is missing itself gets none: its text would fall to the emoji face.
    for (const QString& family : {AppFonts::interFamily, AppFonts::monoFamily})
        if (QFontDatabase::hasFamily(family) && !QFont::substitutes(family).contains(AppFonts::emojiFamily))
            QFont::insertSubstitution(family, AppFonts::emojiFamily);
}

} // namespace

namespace AppFonts {

QStringList bundledFiles()
{
    static const QString inter = QStringLiteral("/usr/share/fonts/opentype/inter/Inter-%1.otf");
    static const QString mono = QStringLiteral("/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-%1.ttf");
    QStringList files;
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "Italic", "MediumItalic",
                             "SemiBoldItalic", "BoldItalic"})
        files << inter.arg(QLatin1String(face));
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "Italic"})
        files << mono.arg(QLatin1String(face));
    files << QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    return files;
}

int registerFiles(const QStringList& files)
{
    int registered = 0;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile())
            continue;
        if (QFontDatabase::addApplicationFont(file) >= 0)
            ++registered;
    }
    return registered;
}

void registerBundled()
{
    static const bool registered = [] {
        registerFiles(bundledFiles());
        useColourEmoji();
        return true;
    }();
    Q_UNUSED(registered);
}

void setPoints(QFont& font, qreal points)
{
    font.setPointSizeF(qMax<qreal>(points, 0.5) * 72.0 / logicalDpi());
}

qreal pointsOf(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * logicalDpi() / 72.0;
}

QFont font(const QString& family, qreal points, QFont::Weight weight)
{
    QFont f(family);
    f.setWeight(weight);
    setPoints(f, points);
    return f;
}

QFont system(qreal points, QFont::Weight weight)
{
    return font(interFamily, points, weight);
}

} // namespace AppFonts
