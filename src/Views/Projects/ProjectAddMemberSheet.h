#pragma once

#include "Views/Widgets/AlertBox.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class CardButton;
class OrvOutlineButton;
class OrvPrimaryButton;
class ProjectAddMemberSheetModel;
class ProjectCandidateRow;
class QVBoxLayout;
class SymbolButton;
class ThemedLabel;
class ThemedLineEdit;

// The modal sheet that adds an employee or team the owner already has to the project:
// header with the count of participants, the notice of what joining means, the search, the
// teams and employees found, the note for the one picked, the failure of the last add, and
// "Cancel" / "Add". A candidate working in another project asks before it moves. The sheet
// closes itself when an add succeeds; it owns its model, whose request outlives it.
class ProjectAddMemberSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 560;
    static constexpr int sheetHeight = 620;

    explicit ProjectAddMemberSheet(std::unique_ptr<ProjectAddMemberSheetModel> model, QWidget* parent = nullptr);
    ~ProjectAddMemberSheet() override;

    ProjectAddMemberSheetModel& model() const { return *m_model; }
    ThemedLabel* titleLabel() const { return m_title; }
    ThemedLabel* countLabel() const { return m_count; }
    ThemedLineEdit* searchField() const { return m_search; }
    ThemedLabel* emptyLabel() const { return m_empty; }
    // The section titles shown, in order ("Teams", "Employees").
    QStringList sectionTitles() const;
    const QList<ProjectCandidateRow*>& rows() const { return m_rows; }
    ThemedLineEdit* noteField() const { return m_note; }
    ThemedLabel* errorLabel() const { return m_error; }
    OrvOutlineButton* cancelButton() const { return m_cancel; }
    OrvPrimaryButton* addButton() const { return m_add; }
    SymbolButton* closeButton() const { return m_close; }
    // The move question while it shows.
    AlertBox* moveBox() const { return m_moveBox; }
    // The question for the model's pending move ("Move here" / "Cancel"), not yet shown.
    static AlertBox* moveQuestion(const ProjectAddMemberSheetModel& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void syncList();
    void syncState();
    void syncMoveQuestion();

    std::unique_ptr<ProjectAddMemberSheetModel> m_model;
    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_count = nullptr;
    SymbolButton* m_close = nullptr;
    ThemedLineEdit* m_search = nullptr;
    ThemedLabel* m_empty = nullptr;
    QVBoxLayout* m_sections = nullptr;
    QList<ThemedLabel*> m_sectionLabels;
    QList<ProjectCandidateRow*> m_rows;
    QWidget* m_noteBlock = nullptr;
    ThemedLineEdit* m_note = nullptr;
    ThemedLabel* m_error = nullptr;
    OrvOutlineButton* m_cancel = nullptr;
    OrvPrimaryButton* m_add = nullptr;
    QPointer<AlertBox> m_moveBox;
};
