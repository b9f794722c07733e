#pragma once

#include "ViewModels/Goals/GoalAutoStartModel.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class ComposerField;
class QLabel;
class QAbstractButton;
class QPushButton;
class QVBoxLayout;

// The sheet in which a project's owner writes in one sentence what the project should
// achieve, and the service turns it into a running goal: it may ask up to three questions
// (with suggested answers), work a moment, wait on something to be connected, and ends with
// one line. Every screen follows from the set-up model; closing cancels a dialogue that is
// not over yet. A fixed-size modal dialog.
class GoalAutoStartSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 470;
    static constexpr int sheetHeight = 480;

    // Over a model of its own (it becomes the sheet's child).
    explicit GoalAutoStartSheet(GoalAutoStartModel* model, QWidget* parent = nullptr);

    GoalAutoStartModel& model() const { return *m_model; }
    ComposerField* objectiveField() const { return m_objectiveField; }
    ComposerField* answerField() const { return m_answerField; }
    // Hidden when the state offers none.
    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* closeButton() const { return m_close; }
    QWidget* objectiveScreen() const { return m_objectiveScreen; }
    QWidget* questionScreen() const { return m_questionScreen; }
    QWidget* workingScreen() const { return m_workingScreen; }
    QWidget* outcomeScreen() const { return m_outcomeScreen; }
    QLabel* captionLabel() const { return m_caption; }
    QLabel* questionLabel() const { return m_question; }
    QLabel* outcomeLabel() const { return m_outcome; }
    QLabel* setupHintLabel() const { return m_setupHint; }
    QLabel* errorLabel() const { return m_error; }
    const QList<QAbstractButton*>& optionChips() const { return m_chips; }
    // The answered questions as shown, question and answer each.
    QList<QPair<QString, QString>> shownHistory() const;

    // Escape and the window's close button close as "Cancel" does.
    void reject() override;

    // "Question <step> of <total>", or empty when either is missing or the total is below 1.
    static QString captionText(const GoalAutoStart& state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void sync();
    void syncHistory();
    void syncOptions();
    void applyColors();
    QCoro::Task<void> closeSheet();

    GoalAutoStartModel* m_model;
    ComposerField* m_objectiveField = nullptr;
    ComposerField* m_answerField = nullptr;
    QPushButton* m_primary = nullptr;
    QPushButton* m_close = nullptr;
    QWidget* m_objectiveScreen = nullptr;
    QWidget* m_questionScreen = nullptr;
    QWidget* m_workingScreen = nullptr;
    QWidget* m_outcomeScreen = nullptr;
    QWidget* m_historyBox = nullptr;
    QVBoxLayout* m_historyLayout = nullptr;
    QWidget* m_chipBox = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_question = nullptr;
    QLabel* m_outcome = nullptr;
    QLabel* m_setupHint = nullptr;
    QLabel* m_error = nullptr;
    QList<QAbstractButton*> m_chips;
    QStringList m_shownOptions;
    QList<GoalAutoStart::Step> m_shownHistory;
    bool m_closing = false;
};
