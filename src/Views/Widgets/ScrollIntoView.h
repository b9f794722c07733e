#pragma once

class QWidget;

// A line that appears far from where the owner acted (an error under a long card, a refusal
// under the last card of a tab) comes into view: each time the widget is shown after being
// hidden, the nearest scroll area it sits in scrolls just enough to show it whole, once the
// layout has placed it. A widget shown with its window, or already visible, moves nothing.
namespace ScrollIntoView {

void whenShown(QWidget& widget);

// Keeps `widget`'s lower edge where it stands in its scroll area across a change about to
// shorten it (an editor closing under the Save the owner pressed): called before the change,
// the area scrolls by what the edge moved once the layout has placed the widget again. An
// edge below the viewport's end is left alone (what the owner sees above it stays anyway).
void keepLowerEdge(QWidget& widget);

} // namespace ScrollIntoView
