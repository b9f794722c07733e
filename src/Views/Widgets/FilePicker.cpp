#include "Views/Widgets/FilePicker.h"

#include <QFileDialog>
#include <QPointer>

namespace FilePickers {

FilePicker anyFiles(QString title, QString acceptLabel)
{
    return files(std::move(title), std::move(acceptLabel), QString());
}

FilePicker files(QString title, QString acceptLabel, QString nameFilters)
{
    return [title = std::move(title), acceptLabel = std::move(acceptLabel),
            nameFilters = std::move(nameFilters)](QWidget* parent) -> QList<QUrl> {
        QPointer<QFileDialog> dialog = new QFileDialog(parent, title);
        dialog->setFileMode(QFileDialog::ExistingFiles);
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

} // namespace FilePickers
