#pragma once

#include "ViewModels/Goals/GoalPlanOutlineModel.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SymbolButton;
class ThemedLabel;

// The sheet in which the owner changes the remaining path of one project goal: a row per
// step that has not started (its wording and a mark to drop it or bring it back), the steps
// already under way for reading, and a field for one more step. "Save the path" sends the
// changes and closes the sheet once they went through; a failure keeps every edit and says
// why. A save goes on when the sheet closes before it ends.
class GoalPlanOutlineSheet : public QDialog {
    Q_OBJECT
public:
    // Over a model its owner keeps (one nobody keeps, as in previews, the sheet takes over).
    explicit GoalPlanOutlineSheet(GoalPlanOutlineModel* model, QWidget* parent = nullptr);

    GoalPlanOutlineModel& model() const { return *m_model; }

    // The editable rows by stage key.
    QLineEdit* titleField(const QString& key) const;
    SymbolButton* dropButton(const QString& key) const;
    QList<ThemedLabel*> lockedLines() const { return m_lockedLines; }
    ThemedLabel* lockedCaption() const { return m_lockedCaption; }
    QLineEdit* newStepField() const { return m_newStep; }
    ThemedLabel* errorLabel() const { return m_error; }
    QPushButton* saveButton() const { return m_save; }
    QAbstractButton* cancelButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        QWidget* card = nullptr;
        QLineEdit* field = nullptr;
        SymbolButton* drop = nullptr;
    };

    void sync();
    void rebuildRows();
    Row makeRow(const GoalPlanStage& stage);
    void styleRow(const QString& key, const Row& row);
    void applyColors();

    GoalPlanOutlineModel* m_model;
    QVBoxLayout* m_rowLayout = nullptr;
    QHash<QString, Row> m_rows;
    QList<GoalPlanStage> m_shownStages;
    QWidget* m_lockedBox = nullptr;
    QVBoxLayout* m_lockedLayout = nullptr;
    ThemedLabel* m_lockedCaption = nullptr;
    QList<ThemedLabel*> m_lockedLines;
    QLineEdit* m_newStep = nullptr;
    ThemedLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
