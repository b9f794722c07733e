#pragma once

#include "Views/Widgets/Theme.h"

#include <QFont>

#include <limits>
#include <optional>

// How a run of inline Markdown is drawn: "Inter" at a size and base weight with a tracking;
// bold a step heavier, emphasis and links slanted, code in "JetBrains Mono". Links take
// `linkColor` and mentions `Theme::link`; the rest `textColor`. The display scale picks the
// favicons' pixels. Only the first `decoratedLinks` links are drawn as links; the ones after
// are drawn as the text around them (DecoratedInline::plainLinks says where they are).
struct InlineStyle {
    qreal size = 15;                      // points
    QFont::Weight weight = QFont::Normal; // the base weight
    qreal tracking = 0;                   // points added between characters
    std::optional<ThemeColor> linkColor;  // none: links keep the colour they would have
    std::optional<ThemeColor> textColor;  // none: the view's own text colour
    qreal scale = 1;
    Appearance appearance = Appearance::Light;
    int decoratedLinks = std::numeric_limits<int>::max();
};
