#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class MemoryPillButton;
class MemorySectionStack;
class MemoryTabRow;
class ProjectKnowledgeBaseSection;
class ProjectKnowledgeGraphSection;
class ProjectMemoriesSection;
class ProjectMemoryPanelModel;
class ProjectMemoryTableSheet;
class ProjectMemoryTextSheet;
class QAbstractButton;
class QLabel;

// The Memory tab of a project's screen: the bar of three tab pills, the selected tab's
// section, and the error line under it. While the screen has not read the project's memory,
// a line says so with a way to read it again, and the changes stay disabled. The panel asks
// before a source or fact goes ("Remove" or "Cancel"), shows a note's or document's text in
// the text sheet and a table in its sheet, and offers the file picker for uploads. It owns
// its model; the host gives it its width.
class ProjectMemoryPanel : public QWidget {
    Q_OBJECT
public:
    // Asks the removal's question; whether "Remove" was chosen. Tests stand in for the box.
    using Confirm = std::function<bool(QWidget* parent, const QString& title)>;
    // Picks files to upload (none when cancelled). Tests stand in for the dialog.
    using Pick = std::function<QList<QUrl>(QWidget* parent)>;

    explicit ProjectMemoryPanel(ProjectMemoryPanelModel* model, QWidget* parent = nullptr);
    ~ProjectMemoryPanel() override;

    ProjectMemoryPanelModel& model() const { return *m_model; }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setPicker(Pick pick) { m_pick = std::move(pick); }

    QList<MemoryPillButton*> tabPills() const;
    ProjectKnowledgeBaseSection* knowledgeSection() const { return m_knowledge; }
    ProjectMemoriesSection* memoriesSection() const { return m_memories; }
    ProjectKnowledgeGraphSection* graphSection() const { return m_graph; }
    QWidget* shownSection() const;
    QLabel* errorLine() const { return m_error; }
    QWidget* unreadNotice() const { return m_unread; }
    QAbstractButton* retryButton() const { return m_retry; }
    ProjectMemoryTextSheet* textSheet() const;
    ProjectMemoryTableSheet* tableSheet() const;

    // "Upload files": the picker, then the model's upload.
    void pickFiles();

private:
    void sync();
    void confirmRemoval();
    void presentText();
    void presentTable();

    ProjectMemoryPanelModel* m_model;
    Confirm m_confirm;
    Pick m_pick;
    MemoryTabRow* m_tabs = nullptr;
    MemorySectionStack* m_sections = nullptr;
    ProjectKnowledgeBaseSection* m_knowledge = nullptr;
    ProjectMemoriesSection* m_memories = nullptr;
    ProjectKnowledgeGraphSection* m_graph = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_unread = nullptr;
    QAbstractButton* m_retry = nullptr;
    QPointer<ProjectMemoryTextSheet> m_textSheet;
    QPointer<ProjectMemoryTableSheet> m_tableSheet;
};
