#pragma once

#include <QString>

class QWidget;

namespace MemoryConfirmation {

// Asks `title` in a warning box with a destructive button labelled `destructive` and Cancel;
// whether the destructive button was chosen.
bool ask(QWidget* parent, const QString& title, const QString& destructive);

} // namespace MemoryConfirmation
