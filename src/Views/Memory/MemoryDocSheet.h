#pragma once

#include "Models/Memory/MemoryDocSelection.h"

#include "Views/Widgets/ThemedDialog.h"

#include <functional>

class MarkdownText;
class QAbstractButton;
class QLabel;
class QScrollArea;

// One document of an employee's memory, read-only and in full: its icon, title and line of
// details above, the save and "Done" buttons beside them, the Markdown text below in a scroll
// area (rendered under the document's render key, so an edited text is never shown from an
// earlier rendering). "Save to disk" proposes the document's file name and writes the text
// as UTF-8 through a save file; a failed write says so under the header and the sheet stays
// open. 640 × 560 whatever the document's length.
class MemoryDocSheet : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 640;
    static constexpr int sheetHeight = 560;
    // Where to save, given the proposed name; empty when the user cancels.
    using ChooseLocation = std::function<QString(QWidget* parent, const QString& proposed)>;

    explicit MemoryDocSheet(MemoryDocSelection selection, QWidget* parent = nullptr);

    const MemoryDocSelection& selection() const { return m_selection; }
    // Tests stand in for the save dialog.
    void setLocationChooser(ChooseLocation choose) { m_choose = std::move(choose); }
    void saveToDisk();

    QLabel* titleLabel() const { return m_title; }
    QLabel* metaLabel() const { return m_meta; }
    QLabel* failureLabel() const { return m_failure; }
    MarkdownText* body() const { return m_body; }
    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* doneButton() const { return m_done; }

protected:

private:
    void applyTheme() override;

    MemoryDocSelection m_selection;
    ChooseLocation m_choose;
    QLabel* m_title = nullptr;
    QLabel* m_meta = nullptr;
    QLabel* m_failure = nullptr;
    MarkdownText* m_body = nullptr;
    QScrollArea* m_scroll = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_done = nullptr;
};
