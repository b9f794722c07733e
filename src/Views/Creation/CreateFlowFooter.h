#pragma once

#include <QWidget>

class CreateAgentViewModel;
class QHBoxLayout;
class QPushButton;

// The buttons under the creation wizard's flow, by step: on the clarify step "Back" (from
// the second group of questions on), "Let Varnel decide" and "Continue" or, on the last
// group, "Build draft"; on the review "Back to brief" and the hire button; on the done step
// the open button, which calls `onClose`. Empty on the describe and generating steps. Each
// step's primary button is pressed by Return (`pressPrimary`, bound by the wizard while the
// keyboard focus is inside it). No button is ever
// disabled: every request first moves the flow to its generating step, which has no footer.
class CreateFlowFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumHeight = 64;

    CreateFlowFooter(CreateAgentViewModel& vm, std::function<void()> onClose, QWidget* parent = nullptr);

    // The buttons shown, left to right.
    QList<QPushButton*> buttons() const;
    QPushButton* button(const QString& text) const;
    // Presses the step's primary button, when the footer shows one.
    void pressPrimary();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QPushButton* addOutline(const QString& text, std::function<void()> action);
    QPushButton* addPrimary(const QString& text, std::function<void()> action);

    CreateAgentViewModel& m_vm;
    std::function<void()> m_onClose;
    QHBoxLayout* m_row;
    QPushButton* m_primary = nullptr;
};
