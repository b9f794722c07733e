/*
 * Makes picker functions that each build, run and delete a file dialog when called. The public
 * variants differ in the file mode and name filters they hand to one shared builder, which
 * captures them by value so that the picker can outlive its maker's arguments.
 */
#include "Views/Widgets/FilePicker.h"

#include <QFileDialog>
#include <QPointer>

namespace FilePickers {

FilePicker anyFiles(QString title, QString acceptLabel)
{
    return files(std::move(title), std::move(acceptLabel), QString());
}

namespace {

FilePicker picker(QString title, QString acceptLabel, QString nameFilters, QFileDialog::FileMode mode)
{
    return [title = std::move(title), acceptLabel = std::move(acceptLabel), nameFilters = std::move(nameFilters),
            mode](QWidget* parent) -> QList<QUrl> {
        // exec() runs a nested event loop in which the parent may be deleted along with the
        // dialog; the QPointer then turns null, which is checked before the dialog is touched
        // again.
        QPointer<QFileDialog> dialog = new QFileDialog(parent, title);
        dialog->setFileMode(mode);
        dialog->setLabelText(QFileDialog::Accept, acceptLabel);
        if (!nameFilters.isEmpty())
            dialog->setNameFilter(nameFilters);
        const int result = dialog->exec();
        if (!dialog)
            return {};
        const QList<QUrl> chosen = result == QDialog::Accepted ? dialog->selectedUrls() : QList<QUrl>();
        delete dialog.data();
        return chosen;
    };
}

} // namespace

FilePicker files(QString title, QString acceptLabel, QString nameFilters)
{
    return picker(std::move(title), std::move(acceptLabel), std::move(nameFilters), QFileDialog::ExistingFiles);
}

FilePicker oneFile(QString title, QString acceptLabel, QString nameFilters)
{
    return picker(std::move(title), std::move(acceptLabel), std::move(nameFilters), QFileDialog::ExistingFile);
}

} // namespace FilePickers
