#pragma once

#include <QString>
#include <QStringList>

// Shows a downloaded copy of a document on this computer. The desktop has no previewer of
// its own to drive, so the copy goes to its default application (LocalFileOpener), and only
// when it lies inside the document cache's folder. `items` holds what was shown last. Main
// thread.
class QuickLookController {
public:
    // On the document cache's default folder.
    static QuickLookController& shared();
    explicit QuickLookController(QString folder);

    const QStringList& items() const { return m_items; }
    const QString& folder() const { return m_folder; }

    // Shows the file alone; whether it reached the desktop.
    bool preview(const QString& path);

private:
    QString m_folder;
    QStringList m_items;
};
