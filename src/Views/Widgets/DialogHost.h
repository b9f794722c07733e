#pragma once

class QWidget;

// Where a dialog opened from a widget lives. A popup closes at the first click outside it,
// a click in a dialog of its own included, and takes its children with it; a dialog opened
// from a widget inside a popup therefore belongs to the window beneath the popup, so that
// it outlives it. For a widget of any other window, that window.
namespace DialogHost {

QWidget* of(QWidget* widget);

} // namespace DialogHost
