#pragma once

#include <QFont>

#include <optional>

// The slanted "Inter" used wherever rich text is set in italic, one font per point size,
// built once and kept for the process. The slant comes from the italic face of the Inter
// family (a sloped upright, as the interface asks for) rather than a sheared matrix, which Qt
// fonts do not carry. Callable from any thread. Nothing when the family is not available;
// callers then draw the upright "Inter".
namespace ObliqueFontCache {

std::optional<QFont> font(qreal points);
// How many sizes have been built (each size once).
int cachedCount();

} // namespace ObliqueFontCache
