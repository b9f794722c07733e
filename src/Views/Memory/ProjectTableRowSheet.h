#pragma once

#include <QDialog>
#include <QList>

class AlertBox;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class ProjectTableRowModel;

// The editor of one row of a knowledge table ("New row" or "Edit row"): one input per column
// under its name in capitals — a checkbox, a number field or a text field — then the last
// failure's text, "Cancel" and "Save". An existing row offers "Delete", which asks first.
// "Cancel" closes at once; a save or delete that runs still ends (the model goes on without
// the sheet). The sheet closes when the model is done.
class ProjectTableRowSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 460;
    static constexpr int minimumHeight = 320;
    static inline const QString confirmTitle = QStringLiteral("Delete this row?");
    static inline const QString confirmMessage
        = QStringLiteral("The row goes, and so does what we know about where it came from.");

    explicit ProjectTableRowSheet(ProjectTableRowModel& model, QWidget* parent = nullptr);

    ProjectTableRowModel& model() const { return m_model; }
    QLabel* titleLabel() const { return m_title; }
    // One input per column, in the columns' order: a QCheckBox or a QLineEdit.
    const QList<QWidget*>& inputs() const { return m_inputs; }
    QAbstractButton* deleteButton() const { return m_delete; }
    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* cancelButton() const { return m_cancel; }
    QLabel* errorLabel() const { return m_error; }
    // The delete confirmation while it shows.
    AlertBox* confirmation() const { return m_confirm; }

private:
    void sync();
    void confirmDelete();

    ProjectTableRowModel& m_model;
    QLabel* m_title = nullptr;
    QList<QWidget*> m_inputs;
    QAbstractButton* m_delete = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_cancel = nullptr;
    QLabel* m_error = nullptr;
    AlertBox* m_confirm = nullptr;
};
