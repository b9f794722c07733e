#pragma once

#include "Models/Memory/MemoryEntryItem.h"
#include "Models/Memory/MemoryGroup.h"
#include "Models/Memory/ResultFileItem.h"
#include "Models/Memory/WorkspaceDoc.h"
#include "Views/Memory/MemoryBrowserCard.h"
#include "Views/Memory/MemoryGroupLine.h"

#include <QList>
#include <QWidget>

#include <functional>

class MemoryEntryCard;
class MemoryPanelModel;
class MemorySectionCard;
class QAbstractButton;
class QLabel;
class QLineEdit;
class SyncWhenShown;
class WindowedColumn;

// The memory panel's second tab: what the employee's goal runs delivered (when there is
// any), the memory browser (the field that teaches a fact, then the remembered facts in
// their groups, or a placeholder), the read-only documents of the workspace profile (when
// there are any) and the note on the owner's control over memory. "forget" on a card only
// asks the panel to confirm. Every block follows the model: it comes and goes as the
// lists fill and empty. Each list is kept by identity and made only near what the panel's
// scroll area shows: a group's title and each fact are rows of one column, and a change
// remakes the rows whose fact changed, no others.
class MemoriesTab : public QWidget {
    Q_OBJECT
public:
    static inline const QString teachPrompt
        = QStringLiteral("Teach a fact \u2014 e.g. \"Never discount below 12% without approval\"");
    static inline const QString privacyText = QStringLiteral(
        "\U0001F512 Memory is yours: everything here is inspectable, and you can forget any shared fact, this "
        "employee's memories or notes for good. An employee may learn something again as it keeps working for you.");

    struct Actions {
        std::function<void(const MemoryEntryItem&)> askForget;
        // The row of one result file and of one workspace document; without a maker its
        // block is left out.
        std::function<QWidget*(const ResultFileItem&)> resultFileRow;
        std::function<QWidget*(const WorkspaceDoc&)> workspaceDocRow;
    };

    MemoriesTab(MemoryPanelModel& model, Actions actions, QWidget* parent = nullptr);

    // "3 files", "1 files": no singular.
    static QString filesPill(qsizetype count);
    QLineEdit* factField() const { return m_browser->teachRow()->field(); }
    QAbstractButton* rememberButton() const { return m_browser->teachRow()->button(); }
    // Null while the block is not drawn.
    MemorySectionCard* resultFilesCard() const;
    MemoryBrowserCard* browserCard() const { return m_browser; }
    MemorySectionCard* workspaceDocsCard() const;
    // The cards that exist now, in order (those near what the panel shows).
    QList<MemoryEntryCard*> cards() const;
    WindowedColumn* factsColumn() const { return m_browser->factsColumn(); }
    QLabel* placeholder() const { return m_browser->placeholder(); }
    QLabel* privacyNote() const { return m_privacy; }

private:
    using FactLine = MemoryGroupLine<MemoryEntryItem>;

    void sync();
    void syncDraft();
    void syncFacts();
    void syncResults();
    void syncDocs();
    void remember();
    void showGroups();
    QWidget* makeFactLine(const FactLine& line);

    MemoryPanelModel& m_model;
    Actions m_actions;
    MemorySectionCard* m_results = nullptr;
    WindowedColumn* m_resultRows = nullptr;
    MemoryBrowserCard* m_browser = nullptr;
    MemorySectionCard* m_docs = nullptr;
    WindowedColumn* m_docRows = nullptr;
    QLabel* m_privacy = nullptr;
    QList<MemoryGroup> m_shownGroups;
    QList<FactLine> m_lines;
    QList<ResultFileItem> m_shownResults;
    QList<WorkspaceDoc> m_shownDocs;
    bool m_factsBuilt = false;
    bool m_resultsBuilt = false;
    bool m_docsBuilt = false;
    SyncWhenShown* m_whenShown = nullptr;
};
