#pragma once

#include "Views/Widgets/FilePicker.h"

#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>

class CardButton;
class QLabel;

// The knowledge-base tab's dashed zone for files: it takes a drag that carries at least
// one file of this computer (its look and first line change while such a drag hovers) and
// hands the local files of a drop, in drop order, to the import in one call; "Choose
// files…" does the same with the files picked in the file dialog. While an import or a link
// addition runs the button reads "Adding…" and is disabled, but drops are still taken.
class MemoryFileDropZone : public QWidget {
    Q_OBJECT
public:
    static inline const QString idleText = QStringLiteral("Drop .md or .txt files here");
    static inline const QString hoverText = QStringLiteral("Drop to add to memory");
    static inline const QString pickerTitle = QStringLiteral("Choose .md or .txt files \u2014 their text becomes a memory note");
    static inline const QString pickerAccept = QStringLiteral("Add to memory");
    static inline const QString pickerFilters
        = QStringLiteral("Markdown or text (*.md *.markdown *.txt *.text);;All files (*)");

    // `import` receives the files of one drop or one choice; it must not depend on the
    // zone (a choice can end after the zone is gone).
    explicit MemoryFileDropZone(std::function<void(QList<QUrl>)> import, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isHovered() const { return m_hover; }
    // Tests stand in for the dialog.
    void setPicker(FilePicker picker) { m_picker = std::move(picker); }
    void pickFiles();

    QLabel* headline() const { return m_headline; }
    CardButton* chooseButton() const { return m_choose; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHover(bool hover);

    std::function<void(QList<QUrl>)> m_import;
    FilePicker m_picker;
    QLabel* m_headline = nullptr;
    CardButton* m_choose = nullptr;
    bool m_hover = false;
};
