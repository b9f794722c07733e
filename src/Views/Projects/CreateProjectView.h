#pragma once

#include "ViewModels/Projects/CreateProjectViewModel.h"

#include <QWidget>

#include <functional>
#include <memory>

class DirectoryNavigation;
class CreateProjectAboutStep;
class CreateProjectFooterRow;
class CreateProjectPeopleStep;
class CreateProjectQuestionsStep;
class CreateProjectReviewStep;
class CreateProjectStepBar;
class CreateProjectSurface;
class CreateProjectWorkingView;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The four-step new-project wizard in the detail area, on the home backdrop: the close
// control at the top, then a centred column (at most 640 points wide, 720 on the review)
// that scrolls: the title and subtitle of what the wizard is doing, one card with the step's
// fields and its buttons (or, while the service analyses, what it is doing), the error line
// and the step bar. Steps and phases replace the card's contents in place.
//
// The wizard takes its stored draft when it is built, and keeps it up to date as the owner
// types. Closing (the control, or Escape anywhere in the wizard) saves the draft, then runs
// `onClose`; it cancels nothing. Return presses the step's default button while the
// keyboard is inside the wizard; in the multi-line editors it breaks the line instead.
class CreateProjectView : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 640;
    static constexpr int reviewColumnWidth = 720;

    // The wizard runs on `services` (the session's, wired in src/App).
    CreateProjectView(DirectoryNavigation& navigation, std::function<void()> onClose,
                      CreateProjectViewModel::Services services, QWidget* parent = nullptr);
    ~CreateProjectView() override;

    CreateProjectViewModel& wizard() const { return *m_wizard; }

    QString heroTitle() const;
    QString heroSubtitle() const;
    int columnMaximumWidth() const;
    bool showsError() const;
    QLabel* errorLine() const { return m_error; }
    CreateProjectStepBar* stepBar() const { return m_stepBar; }
    QAbstractButton* closeButton() const { return m_close; }
    // The footer row; hidden while an analysis runs and on the people step.
    CreateProjectFooterRow* footer() const { return m_footer; }
    bool footerShown() const;

    // What the card shows now (one of them, the others null).
    CreateProjectAboutStep* aboutStep() const;
    CreateProjectQuestionsStep* questionsStep() const;
    CreateProjectReviewStep* reviewStep() const;
    CreateProjectPeopleStep* peopleStep() const;
    CreateProjectWorkingView* workingView() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* topBar();
    QWidget* column();
    void syncContent();
    void syncHero();
    void syncError();
    void giveBackErrorRoom();

    std::unique_ptr<CreateProjectViewModel> m_wizard;
    QAbstractButton* m_close = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    CreateProjectSurface* m_card = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_footerBox = nullptr;
    CreateProjectFooterRow* m_footer = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_errorGap = nullptr;
    CreateProjectStepBar* m_stepBar = nullptr;
    bool m_opened = false;
};
