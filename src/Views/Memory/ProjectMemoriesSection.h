#pragma once

#include "Models/Memory/ProjectMemoryFact.h"
#include "Models/Memory/WorkspaceDoc.h"
#include "Views/Memory/MemoryBrowserCard.h"
#include "Views/Memory/MemoryGroupLine.h"

#include <QList>
#include <QWidget>

class ComposerField;
class ProjectMemoryPanelModel;
class QAbstractButton;
class QLabel;
class QLineEdit;
class SyncWhenShown;
class WindowedColumn;

// The project memory's second tab, three cards: the memory browser (the count, the field
// that teaches the project a fact, the facts in their two groups, each with "forget", which
// only asks the panel to confirm), the project docs (each opens its text read-only; "Edit
// Overview" goes to the Overview tab) and the editors of Decisions and Glossary with "Save
// context" and, once saved, "Saved".
class ProjectMemoriesSection : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyText =
        QStringLiteral("Nothing shared yet. Facts written here are available to every participant.");

    explicit ProjectMemoriesSection(ProjectMemoryPanelModel& model, QWidget* parent = nullptr);

    QLabel* countLabel() const { return m_browser->pillLabel(); }
    QLineEdit* factField() const { return m_browser->teachRow()->field(); }
    QAbstractButton* rememberButton() const { return m_browser->teachRow()->button(); }
    QLabel* placeholder() const { return m_browser->placeholder(); }
    // The fact cards shown, in order, and a card's "forget".
    QList<QWidget*> factCards() const;
    static QAbstractButton* forgetButton(QWidget* card);
    QList<QWidget*> docRows() const;
    QAbstractButton* editOverviewButton() const { return m_editOverview; }
    ComposerField* decisionsEditor() const { return m_decisions; }
    ComposerField* glossaryEditor() const { return m_glossary; }
    QAbstractButton* saveButton() const { return m_save; }
    QLabel* savedLabel() const { return m_saved; }

private:
    void sync();
    using FactLine = MemoryGroupLine<ProjectMemoryFact>;

    void showFacts();
    void showDocs();
    QWidget* makeFactLine(const FactLine& line);
    QWidget* factCard(const ProjectMemoryFact& fact);
    QWidget* docRow(const WorkspaceDoc& doc);
    ComposerField* contextEditor(const QString& title, QVBoxLayout* column);
    void remember();

    ProjectMemoryPanelModel& m_model;
    MemoryBrowserCard* m_browser = nullptr;
    WindowedColumn* m_docs = nullptr;
    QAbstractButton* m_editOverview = nullptr;
    ComposerField* m_decisions = nullptr;
    ComposerField* m_glossary = nullptr;
    QAbstractButton* m_save = nullptr;
    QLabel* m_saved = nullptr;
    QList<ProjectMemoryFactGroup> m_shownGroups;
    QList<WorkspaceDoc> m_shownDocs;
    QList<FactLine> m_lines;
    bool m_built = false;
    bool m_writing = false;
    SyncWhenShown* m_whenShown = nullptr;
};
