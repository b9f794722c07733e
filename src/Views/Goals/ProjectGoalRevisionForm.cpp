/*
 * Edits a revision note whose text is held by the model, so a draft can outlive this widget.
 * Typing writes the text to the model, and the model's noteChanged signal runs refresh(), which
 * brings the button and the editor back in line with it. The send button hands the form's goal to
 * the model. Whether that goal has ended picks the wording throughout.
 */
#include "Views/Goals/ProjectGoalRevisionForm.h"

#include "Models/Goals/ProjectGoalState.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ProjectGoalRevisionForm::ProjectGoalRevisionForm(ProjectGoalsModel* model, ProjectGoal goal, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_goal(std::move(goal))
{
    // Reads m_goal because `goal` has already been moved from.
    const bool ended = ProjectGoalState::isEnded(m_goal.status);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ChatCardFrame;
    frame->setShape(11);
    frame->setFill(Theme::surface, 0.6);
    frame->setOutline(Theme::borderSoft);
    outer->addWidget(frame);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    m_question = new ThemedLabel(ended ? QStringLiteral("What should the follow-up change?")
                                       : QStringLiteral("What should be different?"),
                                 AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary);
    m_question->setObjectName(QStringLiteral("revisionQuestion"));
    column->addWidget(m_question);

    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(QStringLiteral("revisionNote"));
    m_editor->setFont(AppFonts::inter(12.5));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // Tab moves the focus on instead of typing a tab character, so the keyboard can get from the
    // note to the send button.
    m_editor->setTabChangesFocus(true);
    m_editor->setMinimumHeight(58);
    m_editor->setAccessibleName(QStringLiteral("Revision note for ") + m_goal.objective);
    // Filled in before textChanged is connected, so restoring the draft does not write it back to
    // the model. `model` must not be null here.
    m_editor->setPlainText(model->reviseText());
    auto* box = new FieldBox(m_editor, QMargins(6, 6, 6, 6), 8, Theme::surface, Theme::border);
    column->addWidget(box);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_hint = new ThemedLabel(ended ? QStringLiteral("This work is finished \u2014 your note starts a new goal, and that "
                                                    "costs tokens.")
                                   : QStringLiteral("Goes into the next cycle once."),
                             AppFonts::inter(10.5), ended ? Theme::warning : Theme::textFaint);
    m_hint->setObjectName(QStringLiteral("revisionHint"));
    m_hint->setWordWrap(true);
    row->addWidget(m_hint, 1, Qt::AlignVCenter);
    // Made without text: the refresh() at the end of the constructor gives it its label and
    // enabled state.
    m_send = new CardButton(QString(), CardButton::Look::prominent, Theme::ink);
    m_send->setObjectName(QStringLiteral("revisionSend"));
    m_send->setFont(AppFonts::inter(11.5, QFont::DemiBold));
    row->addWidget(m_send, 0, Qt::AlignVCenter);
    column->addLayout(row);

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_model)
            m_model->setReviseText(m_editor->toPlainText());
    });
    connect(model, &ProjectGoalsModel::noteChanged, this, &ProjectGoalRevisionForm::refresh);
    // The handler leaves the button alone; its label and enabled state change in refresh(), when
    // the model emits noteChanged.
    connect(m_send, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            auto sending = m_model->revise(m_goal); // runs on by itself
    });
    refresh();
}

void ProjectGoalRevisionForm::refresh()
{
    if (!m_model)
        return;
    const bool ended = ProjectGoalState::isEnded(m_goal.status);
    const bool sending = m_model->isBusy(m_goal.id);
    // Sending takes precedence over the ended state: an ended goal that is busy reads "Sending",
    // and "Order a follow-up" once it is not.
    m_send->setText(sending ? QStringLiteral("Sending\u2026")
                            : (ended ? QStringLiteral("Order a follow-up") : QStringLiteral("Send note")));
    m_send->setEnabled(m_model->canSendNote(m_goal.id));
    // Typing can lead back here through the model, and setPlainText() would reset the caret and
    // the undo history. Equal texts are therefore left alone, which also keeps the editor and the
    // model from setting each other in a loop.
    if (m_editor->toPlainText() != m_model->reviseText())
        m_editor->setPlainText(m_model->reviseText());
}
