#pragma once

#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemoryDocSelection.h"

#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>

class MemoryFileDropZone;
class MemoryInputRow;
class MemoryPanelModel;
class MemoryPillButton;
class NotificationHub;
class QAbstractButton;
class QLabel;
class QLineEdit;
class SyncWhenShown;
class WindowedColumn;

// The memory panel's first tab: counters per kind of source, the search field, one filter
// chip per kind, the sources (a click opens one: a table, note or skill as a document, a
// link or document by its address), the field that adds a web link and the file drop zone.
// Removing a source only asks the panel to confirm; tables and skills carry no remove
// control, since the service keeps no way to remove them from here. The sources are kept by
// identity and made only near what the panel's scroll area shows; a change remakes the rows
// whose source changed, no others.
class KnowledgeBaseTab : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral(
        "No knowledge sources yet \u2014 paste a link below, or add files, notes and skills from the employee builder.");

    struct Actions {
        std::function<void(const KBRow&)> askRemove;
        std::function<void(const MemoryDocSelection&)> openDocument;
        // Imports the files of a drop or a choice; it may run after the tab is gone.
        std::function<void(QList<QUrl>)> importFiles;
    };

    KnowledgeBaseTab(MemoryPanelModel& model, NotificationHub* hub, QUrl serviceBase, Actions actions,
                     QWidget* parent = nullptr);

    // Does what a click on the row does.
    void openRow(const KBRow& row);

    QLineEdit* searchField() const { return m_search; }
    QLineEdit* linkField() const;
    QAbstractButton* addLinkButton() const;
    MemoryFileDropZone* dropZone() const { return m_drop; }
    QList<MemoryPillButton*> chips() const { return m_chips; }
    // The rows that exist now, in order (those near what the panel shows), and the remove
    // control of a row (null when it has none).
    QList<QWidget*> rowViews() const;
    static QAbstractButton* removeButton(QWidget* rowView);
    QLabel* placeholder() const { return m_empty; }
    WindowedColumn* rowsColumn() const { return m_rows; }

private:
    void sync();
    void syncQuery();
    void syncDraft();
    void syncRows();
    void showStats();
    void showRows();
    QWidget* makeRow(const KBRow& row);
    void addLink();

    MemoryPanelModel& m_model;
    NotificationHub* m_hub;
    QUrl m_serviceBase;
    Actions m_actions;
    QWidget* m_stats = nullptr;
    QLineEdit* m_search = nullptr;
    QList<MemoryPillButton*> m_chips;
    WindowedColumn* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    MemoryInputRow* m_linkRow = nullptr;
    MemoryFileDropZone* m_drop = nullptr;
    QList<KBRow> m_shown;
    QList<std::pair<QString, QString>> m_shownStats;
    bool m_rowsBuilt = false;
    SyncWhenShown* m_whenShown = nullptr;
};
