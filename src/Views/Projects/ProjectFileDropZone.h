#pragma once

#include "Views/Widgets/FilePicker.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QList>
#include <QUrl>

#include <functional>

// The full-width control through which the owner adds local files to a project: a click
// opens the file dialog, and files dragged from the file manager can be dropped on it. It
// only collects addresses and hands them over, all of them and in the order given: keeping
// local files only, removing repeats, the count and size limits and their texts are the
// host's (the project uploader's). A cancelled dialog hands over nothing.
//
// While the host is busy the zone shows so (another symbol and title, "Choose files…"
// dimmed), clicks do nothing and drops are refused; a drag over it still shows the hover
// look. Files picked in a dialog opened before the host became busy still go to the host.
class ProjectFileDropZone : public QAbstractButton {
    Q_OBJECT
public:
    using Files = std::function<void(QList<QUrl>)>;

    static inline const QString titleText = QStringLiteral("Drop files here or choose from this computer");
    static inline const QString busyTitleText = QStringLiteral("Uploading files\u2026");
    static inline const QString chooseText = QStringLiteral("Choose files\u2026");
    static inline const QString accessibleNameText = QStringLiteral("Add project files");
    static inline const QString accessibleHintText =
        QStringLiteral("Choose files from this computer or drop files from your file manager");
    static inline const QString pickerTitle = QStringLiteral("Choose files to share with everyone in this project");
    static inline const QString pickerAcceptLabel = QStringLiteral("Add files");

    explicit ProjectFileDropZone(Files onFiles, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    // A drag with addresses hovers over the zone.
    bool isDropTargeted() const { return m_dropTargeted; }
    // Stands in for the desktop's file dialog.
    void setFilePicker(FilePicker picker);

    // What the zone shows now.
    QString title() const { return m_busy ? busyTitleText : titleText; }
    QString hint() const;
    QString symbol() const;
    const ThemeColor& fill() const;
    const ThemeColor& outline() const;
    qreal chooseOpacity() const { return m_busy ? 0.45 : 1.0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pick();
    void setDropTargeted(bool targeted);

    Files m_onFiles;
    FilePicker m_picker;
    bool m_busy = false;
    bool m_dropTargeted = false;
};
