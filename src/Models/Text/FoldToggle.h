#pragma once

#include <QString>

// The control under a long text that folds it: what it reads for a text of `count`
// user-perceived characters.
namespace FoldToggle {

// "Show more · 1401 chars" while folded, "Show less" when expanded.
QString label(qsizetype count, bool expanded);

} // namespace FoldToggle
