#pragma once

#include "Models/Memory/ProjectKBRow.h"

#include <QList>
#include <QWidget>

#include <functional>

class MemoryInputRow;
class MemoryPlaceholder;
class ProjectMemoryPanelModel;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QToolButton;
class SyncWhenShown;
class WindowedColumn;

// The project memory's first tab: four counters of the whole knowledge base (documents,
// tables, notes, links), then one card with the search field and the kind menu, the sources
// the two keep (a click opens one; a source that may go carries a remove button, which only
// asks the panel to confirm), and the link field with "Add source" and "Upload files".
class ProjectKnowledgeBaseSection : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyText =
        QStringLiteral("No matching project sources yet. Participant notes and tables appear automatically.");

    // `upload` shows the file picker and hands its files to the model.
    ProjectKnowledgeBaseSection(ProjectMemoryPanelModel& model, std::function<void()> upload, QWidget* parent = nullptr);

    // The counters' numbers, in the order documents, tables, notes, links.
    QList<QLabel*> counters() const { return m_counters; }
    QLineEdit* searchField() const { return m_search; }
    QToolButton* kindMenu() const { return m_kind; }
    QLineEdit* linkField() const;
    QAbstractButton* addLinkButton() const;
    QAbstractButton* uploadButton() const { return m_upload; }
    QLabel* placeholder() const;
    // The rows shown, and a row's remove button (null when it has none).
    QList<QWidget*> rowViews() const;
    static QAbstractButton* removeButton(QWidget* rowView);

private:
    void sync();
    void showRows();
    QWidget* makeRow(const ProjectKBRow& row);
    void addLink();

    ProjectMemoryPanelModel& m_model;
    QList<QLabel*> m_counters;
    QLineEdit* m_search = nullptr;
    QToolButton* m_kind = nullptr;
    WindowedColumn* m_rows = nullptr;
    MemoryPlaceholder* m_empty = nullptr;
    MemoryInputRow* m_linkRow = nullptr;
    QAbstractButton* m_upload = nullptr;
    QList<ProjectKBRow> m_shown;
    bool m_built = false;
    SyncWhenShown* m_whenShown = nullptr;
};
