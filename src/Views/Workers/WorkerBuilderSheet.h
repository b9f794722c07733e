#pragma once

#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/ThemedDialog.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <functional>

class CardButton;
class ComposerField;
class FieldBox;
class FlowProgressBar;
class FlowTimerChip;
class OrvPrimaryButton;
class QAbstractButton;
class QLabel;
class QStackedWidget;
class WorkerErrorStrip;
class WorkerReviewStage;

// The sheet in which the owner builds a worker from a brief, or edits an existing worker's
// pipeline: the view of one worker builder model, showing the screen of its stage (the
// brief, the service at work, the review of the steps, the commit's phases) at that
// stage's size. It starts the model's operations and closes itself after a successful
// save; while a save runs it cannot be closed. A worker to edit is loaded when the sheet
// first shows (that load goes with the sheet; a save never does).
class WorkerBuilderSheet : public ThemedDialog {
    Q_OBJECT
public:
    using Stage = WorkerBuilderModel::Stage;

    static constexpr int narrowWidth = 640;
    static constexpr int waitingHeight = 360;
    static constexpr QSize reviewSize{860, 680};
    static constexpr double buildingTau = 22;
    static constexpr double committingTau = 4;

    WorkerBuilderSheet(WorkerBuilderModel& model, QWidget* parent = nullptr);

    // The progress bar's base and target for a commit phase's label.
    struct PhaseRange {
        double base;
        double target;
        bool operator==(const PhaseRange&) const = default;
    };
    static PhaseRange commitPhase(const QString& label);
    // The sheet's size in a stage; a height of 0 fits the content (the brief).
    static QSize sizeFor(Stage stage);
    static QString title(const WorkerBuilderModel& model);
    static QString subtitle(Stage stage);
    // Not busy, and a brief of at least 10 characters between its blanks.
    static bool canStartBuild(const WorkerBuilderModel& model);
    static QString buildingCopy(const WorkerBuilderModel& model);
    // "Save → dry-run check → activate", " → publish" when it will be published, ".".
    static QString committingLine(bool publishing);

    WorkerBuilderModel& model() const { return m_model; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QAbstractButton* closeButton() const { return m_close; }
    FlowTimerChip* timerChip() const { return m_timer; }
    ComposerField* briefField() const { return m_brief; }
    QAbstractButton* buildButton() const;
    WorkerErrorStrip* promptError() const { return m_promptError; }
    FlowProgressBar* buildingBar() const { return m_buildingBar; }
    QLabel* buildingCopyLabel() const { return m_buildingCopy; }
    QAbstractButton* cancelBuildButton() const;
    WorkerReviewStage* reviewStage() const { return m_review; }
    FlowProgressBar* committingBar() const { return m_committingBar; }
    QLabel* committingLineLabel() const { return m_committingLine; }
    QWidget* footer() const { return m_footer; }
    QAbstractButton* footerCancelButton() const;
    QAbstractButton* saveButton() const;
    // The screen on show.
    QWidget* currentScreen() const;
    QWidget* promptScreen() const { return m_promptScreen; }
    QWidget* buildingScreen() const { return m_buildingScreen; }
    QWidget* committingScreen() const { return m_committingScreen; }

    // The moment the bars and the chip read (the system's by default).
    void setClock(std::function<QDateTime()> clock);

    // Closing is refused while a save runs.
    void reject() override;

protected:
    void applyTheme() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void sync();
    void fitSize();
    void save();

    WorkerBuilderModel& m_model;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    FlowTimerChip* m_timer = nullptr;
    QAbstractButton* m_close = nullptr;
    QStackedWidget* m_screens = nullptr;
    QWidget* m_promptScreen = nullptr;
    ComposerField* m_brief = nullptr;
    FieldBox* m_briefBox = nullptr;
    OrvPrimaryButton* m_build = nullptr;
    WorkerErrorStrip* m_promptError = nullptr;
    QWidget* m_buildingScreen = nullptr;
    FlowProgressBar* m_buildingBar = nullptr;
    QLabel* m_buildingCopy = nullptr;
    CardButton* m_cancelBuild = nullptr;
    WorkerReviewStage* m_review = nullptr;
    QWidget* m_committingScreen = nullptr;
    FlowProgressBar* m_committingBar = nullptr;
    QLabel* m_committingLine = nullptr;
    QWidget* m_footerDivider = nullptr;
    QWidget* m_footer = nullptr;
    CardButton* m_footerCancel = nullptr;
    CardButton* m_save = nullptr;
    std::optional<Stage> m_shownStage;
    bool m_loadStarted = false;
};
