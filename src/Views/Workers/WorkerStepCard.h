#pragma once

#include "Models/Workers/WorkerStepDraft.h"

#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class WorkerBuilderModel;
class WorkerTextEditor;

// One step of the worker builder's pipeline: its number, its type (LLM, Browser, Tool),
// its name, "Edit with AI", and the controls that move it up or down or delete it; under
// them the fields of its type (a prompt; a page address and instructions; a tool and its
// arguments). The card stands for one step (by id) at the position it is given on each
// showing; what is typed is written to the step at that position in the model, and a write
// to a position the list no longer has is dropped.
class WorkerStepCard : public QWidget {
    Q_OBJECT
public:
    // The type control's choices, in order: label and type.
    static const QList<std::pair<QString, QString>>& typeChoices();
    // How a card's three controls stand for a position in a list of `count` steps: up, down
    // and delete enabled.
    struct Controls {
        bool up = false;
        bool down = false;
        bool remove = false;
        bool operator==(const Controls&) const = default;
    };
    static Controls controlsFor(qsizetype index, qsizetype count);

    WorkerStepCard(WorkerBuilderModel& model, QWidget* parent = nullptr);

    // Shows the step at this position.
    void present(qsizetype index, const WorkerStepDraft& step, qsizetype count);
    qsizetype index() const { return m_index; }

    QLabel* numberLabel() const { return m_number; }
    QComboBox* typeControl() const { return m_type; }
    QLineEdit* nameField() const { return m_name; }
    QAbstractButton* aiEditButton() const { return m_aiEdit; }
    QAbstractButton* upButton() const { return m_up; }
    QAbstractButton* downButton() const { return m_down; }
    QAbstractButton* deleteButton() const { return m_delete; }
    QLineEdit* urlField() const { return m_url; }
    WorkerTextEditor* instructionsEditor() const { return m_instructions; }
    QLineEdit* toolField() const { return m_tool; }
    WorkerTextEditor* argsEditor() const { return m_args; }
    WorkerTextEditor* promptEditor() const { return m_prompt; }

Q_SIGNALS:
    // "Edit with AI" on this card (the model's revision target is already this step).
    void aiEditRequested(qsizetype index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Writes one text field of the step standing at this card's position.
    void write(QString WorkerStepDraft::* field, const QString& text);

    WorkerBuilderModel& m_model;
    qsizetype m_index = 0;
    QLabel* m_number = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_name = nullptr;
    QAbstractButton* m_aiEdit = nullptr;
    QAbstractButton* m_up = nullptr;
    QAbstractButton* m_down = nullptr;
    QAbstractButton* m_delete = nullptr;
    QLineEdit* m_url = nullptr;
    WorkerTextEditor* m_instructions = nullptr;
    QLineEdit* m_tool = nullptr;
    WorkerTextEditor* m_args = nullptr;
    WorkerTextEditor* m_prompt = nullptr;
};
