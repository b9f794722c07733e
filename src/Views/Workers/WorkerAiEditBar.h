#pragma once

#include "Models/Workers/WorkerStepDraft.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class CardButton;
class QAbstractButton;
class QComboBox;
class QLabel;
class WorkerBuilderModel;
class WorkerTextEditor;

// The bar at the top of the worker review that asks the service to rewrite the whole
// pipeline or one step from a short instruction: the target picker, a sentence naming what
// changes, the instruction (at most 2000 user-perceived characters, a longer paste cut
// there), its counter, "Apply edit" (Ctrl+Return) once it holds three characters between its
// blanks, and "Undo previous AI edit" while the last revision can be undone. Everything it
// shows and writes is the builder model's; the revision runs on the model's own.
class WorkerAiEditBar : public QWidget {
    Q_OBJECT
public:
    explicit WorkerAiEditBar(WorkerBuilderModel& model, QWidget* parent = nullptr);

    // The picker's choices: "Entire workflow", then "Step n · name" (or "Step n" for a blank
    // name) for each step.
    static QStringList targetChoices(const QList<WorkerStepDraft>& steps);
    // "Describe what to change in <target, in lower case>. Other stages stay unchanged.",
    // the step's name in a directional isolate.
    static QString description(std::optional<qsizetype> target, const QList<WorkerStepDraft>& steps);
    static QString placeholder(bool stepTargeted);
    // "<characters>/2000".
    static QString counter(const QString& instruction);
    // Not busy, and an instruction long enough to send.
    static bool canApply(const WorkerBuilderModel& model);

    QComboBox* targetPicker() const { return m_target; }
    QLabel* descriptionLabel() const { return m_description; }
    WorkerTextEditor* instruction() const { return m_instruction; }
    QLabel* counterLabel() const { return m_counter; }
    QAbstractButton* undoButton() const;
    QAbstractButton* applyButton() const { return m_apply; }

    // Shows the model as it stands.
    void sync();
    // Puts the keyboard in the instruction.
    void focusInstruction();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();

    WorkerBuilderModel& m_model;
    QComboBox* m_target = nullptr;
    QLabel* m_description = nullptr;
    WorkerTextEditor* m_instruction = nullptr;
    CardButton* m_undo = nullptr;
    QLabel* m_counter = nullptr;
    QAbstractButton* m_apply = nullptr;
    QStringList m_choices;
    bool m_editing = false; // the owner's edit is being handed to the model
};
