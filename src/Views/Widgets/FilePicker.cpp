#include "Views/Widgets/FilePicker.h"

#include <QFileDialog>
#include <QPointer>

namespace FilePickers {

FilePicker anyFiles(QString title, QString acceptLabel)
{
    return [title = std::move(title), acceptLabel = std::move(acceptLabel)](QWidget* parent) -> QList<QUrl> {
        QPointer<QFileDialog> dialog = new QFileDialog(parent, title);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setLabelText(QFileDialog::Accept, acceptLabel);
        const int result = dialog->exec();
        if (!dialog)
            return {};
        const QList<QUrl> chosen = result == QDialog::Accepted ? dialog->selectedUrls() : QList<QUrl>();
        delete dialog.data();
        return chosen;
    };
}

} // namespace FilePickers
