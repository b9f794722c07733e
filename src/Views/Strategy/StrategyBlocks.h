#pragma once

#include "Models/Strategy/StrategyDecisions.h"
#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QString>

class QWidget;
class ThemedLabel;

// The small pieces the Strategy tab's cards are made of.
namespace StrategyBlocks {

// A plain-text label in one font and token; `wraps` for texts of any length.
ThemedLabel* text(const QString& text, const QFont& font, const ThemeColor& token, bool wraps = true);
// A title upper-cased in JetBrains Mono 8.5 bold over its value in Inter 12.5 in `tone`; the
// value shows also when empty.
QWidget* labelled(const QString& title, const QString& value, const ThemeColor& tone);
// The decisions panel: the titled texts, the proof, the goal with today's figures, what is left
// out this period and the open questions, each only when there is something to show.
QWidget* decisionsPanel(const StrategyDecisions& decisions);
// Makes every label under `root` selectable with the mouse, for cards whose texts the owner
// may copy.
void makeSelectable(QWidget& root);

} // namespace StrategyBlocks
