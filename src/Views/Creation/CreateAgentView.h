#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BriefDictation;
class ClarifyStepView;
class CreateAgentViewModel;
class CreateDoneStepView;
class CreateFlowFooter;
class CreateStageRail;
class DescribeStepView;
class GeneratingStepView;
class QStackedLayout;
class ReviewStepView;
class SessionViewModel;
class ShiftToTalk;
class ThemedLabel;

// The employee and team creation wizard over the directory's creation flow. On the describe
// step it is the brief on the home backdrop under a "Back to chats" bar; on every other step
// it is the flow layout: a top bar with the title and the current stage, the stage rail beside
// the content (or, below 620 points of width, the stage strip above it), and the footer with
// the step's buttons (none while generating or creating). It follows the flow's step and
// changes it only through the flow's operations. While it is on screen, holding Shift alone
// dictates into the brief on the describe step.
class CreateAgentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int narrowWidth = 620;
    static constexpr int collapsedSidebarInset = 172;
    static constexpr int inset = 18;

    CreateAgentView(CreateAgentViewModel& vm, SessionViewModel& session, std::optional<QString> destinationProjectLabel,
                    std::function<void()> onClose, QWidget* parent = nullptr);
    // With a dictation of the caller's (tests, the gallery); it must work on `vm`.
    CreateAgentView(CreateAgentViewModel& vm, SessionViewModel& session, std::optional<QString> destinationProjectLabel,
                    std::function<void()> onClose, std::unique_ptr<BriefDictation> dictation,
                    QWidget* parent = nullptr);
    ~CreateAgentView() override;

    CreateAgentViewModel& flow() const { return m_vm; }
    const std::optional<QString>& destinationProjectLabel() const { return m_destination; }
    BriefDictation& dictation() const { return *m_dictation; }
    ShiftToTalk& shiftToTalk() const { return *m_shiftToTalk; }

    // True while the flow layout shows (every step but describe).
    bool showsFlowLayout() const;
    // True while the strip stands above the content instead of the rail beside it.
    bool isNarrow() const { return m_narrow; }
    // The top bar's caption: the active stage's name, or "Ready" when none is active.
    QString stageCaption() const;
    QString flowTitle() const;
    bool footerShown() const;
    // Where the top bars' content starts: further in while the sidebar is collapsed.
    int topBarInset() const { return m_topBarInset; }
    // The main window's sidebar was collapsed or shown: the top bars' content slides to its
    // new start over 0.2 s (at once with reduced motion or off screen).
    void setSidebarCollapsed(bool collapsed);

    DescribeStepView* describeStep() const { return m_describe; }
    GeneratingStepView* generatingStep() const { return m_generating; }
    ClarifyStepView* clarifyStep() const { return m_clarify; }
    CreateDoneStepView* doneStep() const { return m_done; }
    ReviewStepView* reviewStep() const { return m_review; }
    CreateFlowFooter* footer() const { return m_footer; }
    CreateStageRail* rail() const { return m_rail; }
    CreateStageRail* strip() const { return m_strip; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* introTopBar();
    QWidget* workflowTopBar();
    QWidget* activeFlowShell();
    void syncStep();
    // Gives the keyboard focus back to the step on screen when the wizard's own change took
    // it away (a button or page that went), never when the user moved it elsewhere.
    void focusCurrentStep();
    void syncLayout();
    void applyInset(int inset);

    CreateAgentViewModel& m_vm;
    SessionViewModel& m_session;
    std::optional<QString> m_destination;
    std::function<void()> m_onClose;
    std::unique_ptr<BriefDictation> m_dictation;
    ShiftToTalk* m_shiftToTalk = nullptr;
    QStackedLayout* m_layouts = nullptr;
    QStackedLayout* m_content = nullptr;
    DescribeStepView* m_describe = nullptr;
    GeneratingStepView* m_generating = nullptr;
    CreateDoneStepView* m_done = nullptr;
    ClarifyStepView* m_clarify = nullptr;
    ReviewStepView* m_review = nullptr;
    CreateFlowFooter* m_footer = nullptr;
    QWidget* m_footerLine = nullptr;
    CreateStageRail* m_rail = nullptr;
    CreateStageRail* m_strip = nullptr;
    QWidget* m_railLine = nullptr;
    QWidget* m_stripLine = nullptr;
    ThemedLabel* m_caption = nullptr;
    ThemedLabel* m_title = nullptr;
    QList<QWidget*> m_topBars;
    bool m_narrow = false;
    int m_topBarInset = inset;
    QVariantAnimation m_insetSlide;
};
