#pragma once

#include "Models/Memory/ProjectMemoryTextSelection.h"

#include "Views/Widgets/ThemedDialog.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;

// One text of a project's shared memory, read-only and in full: its title and meta line
// above, "Done" beside them, the content below as plain text exactly as stored (no Markdown,
// nothing trimmed or cut; lines wrap), scrolling on its own while the header stays. The text
// can be selected and copied.
class ProjectMemoryTextSheet : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 580;
    static constexpr int minimumHeight = 420;

    explicit ProjectMemoryTextSheet(ProjectMemoryTextSelection selection, QWidget* parent = nullptr);

    const ProjectMemoryTextSelection& selection() const { return m_selection; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* metaLabel() const { return m_meta; }
    QPlainTextEdit* contentView() const { return m_content; }
    QAbstractButton* doneButton() const { return m_done; }

protected:

private:
    void applyTheme() override;

    ProjectMemoryTextSelection m_selection;
    QLabel* m_title = nullptr;
    QLabel* m_meta = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QAbstractButton* m_done = nullptr;
};
