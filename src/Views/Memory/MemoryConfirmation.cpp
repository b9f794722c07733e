/*
 * Runs a two-button warning box modally and compares the clicked button with the destructive one,
 * so Cancel or Escape gives false.
 */
#include "Views/Memory/MemoryConfirmation.h"

#include "Views/Widgets/AlertBox.h"

#include <QPushButton>

namespace MemoryConfirmation {

bool ask(QWidget* parent, const QString& title, const QString& destructive)
{
    AlertBox box(QMessageBox::Warning, title, QString(), parent);
    QPushButton* confirm = box.addAction(destructive, QMessageBox::DestructiveRole);
    box.addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == confirm;
}

} // namespace MemoryConfirmation
