#pragma once

#include "ViewModels/Marketplace/HireOnboardingModel.h"
#include "Views/Widgets/ThemedDialog.h"

#include <QList>

#include <memory>

class ComposerField;
class MarketplacePill;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class ThemedLabel;
class ThemedSpinner;

// The two-step sheet that hires one ready-made employee (560 × 640): the header with the step
// and its dots, the step's content (who the employee is and how it works, or its first goal),
// the failure of the last hire, and the footer with the way back and the hire. The sheet shows
// its model and calls it; the hire itself runs on in the model's keeping when the sheet closes.
class HireOnboardingSheet : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 640};

    HireOnboardingSheet(std::unique_ptr<HireOnboardingModel> model, HireOnboardingModel::Hired onHired,
                        HireOnboardingModel::Notice notice, QWidget* parent = nullptr);
    ~HireOnboardingSheet() override;

    HireOnboardingModel& model() const { return *m_model; }
    ThemedLabel* titleLabel() const { return m_title; }
    ThemedLabel* stepLabel() const { return m_stepText; }
    QWidget* dots() const { return m_dots; }
    QAbstractButton* closeButton() const { return m_close; }
    QAbstractButton* backButton() const { return m_back; }
    // Step one: "Hire now, set a goal later" and "Continue →"; step two: the hire.
    QAbstractButton* hireLaterButton() const { return m_hireLater; }
    QAbstractButton* continueButton() const { return m_continue; }
    QAbstractButton* hireButton() const { return m_hire; }
    ThemedLabel* errorLine() const { return m_error; }
    ComposerField* goalField() const { return m_goalField; }
    QList<QAbstractButton*> suggestionButtons() const { return m_suggestions; }
    // The content of the step shown now (tests read its texts).
    QWidget* stepContent() const { return m_stepContent; }
    // The how-it-works block; null while the details are not there.
    QWidget* howItWorks() const { return m_howItWorks; }

    // The text the step-two button shows now (none while it spins).
    QString hireButtonText() const;

protected:
    void applyTheme() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildStep();
    QWidget* buildIntro();
    QWidget* buildGoal();
    void syncHowItWorks();
    void syncFooter();
    void syncHeader();
    void syncError();
    void startHire();

    std::unique_ptr<HireOnboardingModel> m_model;
    HireOnboardingModel::Hired m_onHired;
    HireOnboardingModel::Notice m_notice;
    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_stepText = nullptr;
    QWidget* m_dots = nullptr;
    QAbstractButton* m_close = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_stepContent = nullptr;
    QVBoxLayout* m_howHolder = nullptr;
    QWidget* m_howItWorks = nullptr;
    ComposerField* m_goalField = nullptr;
    QList<QAbstractButton*> m_suggestions;
    ThemedLabel* m_error = nullptr;
    QAbstractButton* m_back = nullptr;
    QAbstractButton* m_hireLater = nullptr;
    ThemedSpinner* m_hireLaterSpinner = nullptr;
    QAbstractButton* m_continue = nullptr;
    QAbstractButton* m_hire = nullptr;
    ThemedSpinner* m_hireSpinner = nullptr;
    QWidget* m_stepOneActions = nullptr;
    bool m_appeared = false;
};
