#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The application's two text families, "Inter" for running text and "JetBrains Mono" for
// numbers, identifiers and code, and the icon font the symbol table draws from.
// Sizes throughout the interface are given in points of the layout (one point is one
// device-independent pixel); these helpers turn them into Qt fonts.
namespace AppFonts {

inline const QString interFamily = QStringLiteral("Inter");
inline const QString monoFamily = QStringLiteral("JetBrains Mono");
inline const QString symbolFamily = QStringLiteral("Material Icons");
// The colour emoji face (fonts-noto-color-emoji): the fallback of both text families for
// the emoji they lack, ahead of the system's fallbacks (whose emoji are black outlines).
inline const QString emojiFamily = QStringLiteral("Noto Color Emoji");

// The font files registered at start, in order. They come from the Debian packages
// fonts-inter, fonts-jetbrains-mono and fonts-material-design-icons-iconfont.
QStringList bundledFiles();

// Registers every file of `files` that exists for this process only; a missing or
// unreadable file is skipped. Returns how many files were registered.
int registerFiles(const QStringList& files);
// Registers bundledFiles() once per process and makes the colour emoji face, when it is
// installed, the first fallback of the text families (for every font of those families,
// however it was made); called at start, before the first window.
void registerBundled();

// A font of `family` at `points` layout points and the given weight.
QFont font(const QString& family, qreal points, QFont::Weight weight = QFont::Normal);
inline QFont inter(qreal points, QFont::Weight weight = QFont::Normal)
{
    return font(interFamily, points, weight);
}
inline QFont mono(qreal points, QFont::Weight weight = QFont::Normal)
{
    return font(monoFamily, points, weight);
}
// The face for texts the design sets in "the system font" (the sign-in screen, the shared
// button styles). The design's system face is a neo-grotesque with the full range of weights;
// Linux desktops have no fixed one (DejaVu Sans, the usual fallback, has only regular and bold
// and runs much wider), so "Inter", drawn after the same model, stands in for it.
QFont system(qreal points, QFont::Weight weight = QFont::Normal);

// Sets the size of `font` in layout points.
void setPoints(QFont& font, qreal points);
// The size of `font` in layout points.
qreal pointsOf(const QFont& font);

} // namespace AppFonts
