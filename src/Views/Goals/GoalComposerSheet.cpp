/*
 * Walks the owner through setting up a goal in a chat: the objective, a few questions, then a
 * short confirmation. The chat's tool model holds the drafts, the current question and the time
 * the flow began, so the sheet can be closed and made again without losing them. User actions call
 * the model, its `changed` signal runs `sync`, and `sync` redraws the sheet and notices when a new
 * step has begun. The static functions derive the progress bar's caption and range from the model
 * alone. The sheet has a fixed width, and its height is fitted to whatever step is showing.
 */
#include "Views/Goals/GoalComposerSheet.h"

#include "Models/Text/OutsideName.h"
#include "Models/Text/TextTrim.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Goals/GoalErrorStrip.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/FlowProgressBar.h"
#include "Views/Widgets/FlowTimerChip.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Mode = ChatGoalToolModel::Mode;

constexpr int sheetWidth = 640;
constexpr int bodyPadding = 28;
// 640 less 28 on either side leaves 584 pixels. `showOptions` measures the wrapped chips at this
// width, so it has to match the margins the body really gets.
constexpr int bodyWidth = sheetWidth - 2 * bodyPadding;

// A field of one to four lines; Return runs `submit`, Shift+Return breaks the line.
ComposerField* composerField(const QString& name, const QString& placeholder, std::function<void()> submit)
{
    auto* field = new ComposerField(1, 4);
    field->setObjectName(name);
    field->setFont(AppFonts::inter(14));
    field->setPlaceholderText(placeholder);
    field->setSubmit([submit = std::move(submit)] {
        submit();
        return true;
    });
    return field;
}

// The field's rounded surface, outlined in the accent while it holds the keyboard.
FieldBox* fieldBox(ComposerField* field)
{
    auto* box = new FieldBox(field, QMargins(14, 12, 14, 12), 12, Theme::surface, Theme::borderSoft);
    box->setFocusOutline(Theme::accent);
    return box;
}

// The step's button at the trailing end of its row.
QHBoxLayout* trailing(QWidget* button)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    return row;
}

// The goal symbol on a disc of the accent at 12 %.
class GoalBadge : public QWidget {
public:
    GoalBadge()
    {
        setFixedSize(34, 34);
        auto* symbol = new SymbolView(QStringLiteral("target"), 16, this);
        symbol->setColor(Theme::accent);
        // (34 - 16) / 2 = 9 centres the symbol on the disc.
        symbol->setGeometry(9, 9, 16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Looked up at paint time, so the disc follows a change of theme.
        QColor wash = Theme::accent.on(this);
        wash.setAlphaF(0.12f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(rect());
    }
};

QVBoxLayout* stepColumn(QWidget* step, int spacing)
{
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace

// The model stays the caller's and must outlive the sheet. Fields are filled before their signals
// are connected, and the closing `sync` then sets every state that depends on the model.
GoalComposerSheet::GoalComposerSheet(ChatGoalToolModel& model, const QString& subjectName, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(22, 16, 22, 16);
    header->setSpacing(12);
    header->addWidget(new GoalBadge);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new ThemedLabel(QStringLiteral("New goal"), AppFonts::inter(16, QFont::DemiBold), Theme::textPrimary));
    titles->addWidget(new ThemedLabel(QStringLiteral("for ") + OutsideName::inText(subjectName), AppFonts::inter(11.5),
                                      Theme::textFaint));
    header->addLayout(titles, 1);
    m_timer = new FlowTimerChip;
    m_timer->setObjectName(QStringLiteral("elapsedChip"));
    header->addWidget(m_timer);
    auto* close = new SymbolButton(QStringLiteral("xmark"), 12, QSize(28, 28));
    close->setObjectName(QStringLiteral("closeSheet"));
    PlainToolTip::set(*close, QStringLiteral("Close"));
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(new OrvDivider(Theme::borderSoft, Qt::Horizontal));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(bodyPadding, bodyPadding, bodyPadding, bodyPadding);
    body->setSpacing(18);
    m_progress = new FlowProgressBar;
    m_progress->setObjectName(QStringLiteral("stepProgress"));
    m_progress->setBusyLabel(QStringLiteral("thinking\u2026"));
    m_progress->setTau(progressTau);
    body->addWidget(m_progress);

    m_objectiveStep = new QWidget;
    auto* objective = stepColumn(m_objectiveStep, 14);
    objective->addWidget(
        new ThemedLabel(QStringLiteral("What should ") + OutsideName::inText(subjectName) + QStringLiteral(" achieve?"),
                        AppFonts::inter(20, QFont::DemiBold), Theme::textPrimary));
    auto* explanation = new ThemedLabel(QStringLiteral("Describe the outcome in plain words \u2014 target, metric and "
                                                       "cadence get clarified in a couple of quick questions."),
                                        AppFonts::inter(12.5), Theme::textSecondary);
    explanation->setWordWrap(true);
    objective->addWidget(explanation);
    m_field = composerField(QStringLiteral("objectiveField"),
                            QStringLiteral("e.g. Bring 20 qualified leads a month from LinkedIn"),
                            [this] { auto sending = m_model.submitObjective(); });
    // Picks up a draft left from an earlier opening. The `textChanged` connection is made further
    // down, so this does not write the text back to the model.
    m_field->setPlainText(model.objectiveDraft());
    m_objectiveBox = fieldBox(m_field);
    objective->addWidget(m_objectiveBox);
    m_start = new OrvPrimaryButton;
    m_start->setObjectName(QStringLiteral("startGoal"));
    objective->addLayout(trailing(m_start));
    body->addWidget(m_objectiveStep);

    m_questionStep = new QWidget;
    auto* question = stepColumn(m_questionStep, 14);
    m_question = new ThemedLabel(QString(), AppFonts::inter(17, QFont::DemiBold), Theme::textPrimary);
    m_question->setObjectName(QStringLiteral("questionText"));
    m_question->setWordWrap(true);
    question->addWidget(m_question);
    m_chipBox = new QWidget;
    new FlowLayout(8, 8, Qt::AlignLeft, m_chipBox);
    question->addWidget(m_chipBox);
    // Return and the button below start the same `submitAnswer`. Neither passes the text along,
    // because the model already has it from the field's `textChanged`.
    m_answerField = composerField(QStringLiteral("answerField"), QStringLiteral("Your answer\u2026"),
                                  [this] { auto sending = m_model.submitAnswer(); });
    m_answerBox = fieldBox(m_answerField);
    question->addWidget(m_answerBox);
    m_answer = new OrvPrimaryButton;
    m_answer->setObjectName(QStringLiteral("answerGoal"));
    question->addLayout(trailing(m_answer));
    body->addWidget(m_questionStep);

    m_doneStep = new QWidget;
    auto* done = stepColumn(m_doneStep, 12);
    done->setContentsMargins(0, 26, 0, 26);
    auto* check = new SymbolView(QStringLiteral("checkmark.circle.fill"), 44);
    check->setColor(Theme::green);
    done->addWidget(check, 0, Qt::AlignHCenter);
    done->addWidget(new ThemedLabel(QStringLiteral("Goal started"), AppFonts::inter(19, QFont::DemiBold), Theme::textPrimary),
                    0, Qt::AlignHCenter);
    m_doneObjective = new ClampedLabel(QString(), AppFonts::inter(13), Theme::textSecondary, 3);
    m_doneObjective->setObjectName(QStringLiteral("doneObjective"));
    m_doneObjective->setAlignment(Qt::AlignHCenter);
    done->addWidget(m_doneObjective);
    done->addWidget(new ThemedLabel(subjectName + QStringLiteral(" takes it from here \u2014 progress lands in this chat."),
                                    AppFonts::inter(11.5), Theme::textFaint),
                    0, Qt::AlignHCenter);
    body->addWidget(m_doneStep);

    m_strip = new GoalErrorStrip;
    body->addWidget(m_strip);
    column->addLayout(body);

    // Closing this way tells the model nothing: a draft or a question in progress stays there and
    // is shown again by the next sheet over the same model.
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] { m_model.setObjectiveDraft(m_field->toPlainText()); });
    connect(m_answerField, &QPlainTextEdit::textChanged, this,
            [this] { m_model.setAnswerDraft(m_answerField->toPlainText()); });
    connect(m_start, &QAbstractButton::clicked, this, [this] { auto sending = m_model.submitObjective(); });
    connect(m_answer, &QAbstractButton::clicked, this, [this] { auto sending = m_model.submitAnswer(); });
    // What is sent again is up to the model, as the sheet does not remember which request failed.
    connect(m_strip, &GoalErrorStrip::retryClicked, this, [this] { auto sending = m_model.retry(); });
    connect(&m_model, &ChatGoalToolModel::changed, this, &GoalComposerSheet::sync);
    sync();
}

QAbstractButton* GoalComposerSheet::startButton() const
{
    return m_start;
}

QAbstractButton* GoalComposerSheet::answerButton() const
{
    return m_answer;
}

// While the first question is being worked out, the mode is still the one of the objective step,
// hence the general caption. `showsProgress` keeps it hidden when nothing is running.
QString GoalComposerSheet::stepCaption(const ChatGoalToolModel& model)
{
    switch (model.mode()) {
    case Mode::Question:
        return QStringLiteral("Question %1 of %2").arg(model.question().step).arg(model.question().total);
    case Mode::Done:
        return QStringLiteral("Goal started");
    case Mode::List:
    case Mode::Create:
        break;
    }
    return QStringLiteral("Understanding the goal");
}

void GoalComposerSheet::setClock(std::function<QDateTime()> clock)
{
    // The progress bar gets a copy and the timer the original. The order matters, since the
    // function must not be used after it has been moved from.
    m_progress->setClock(clock);
    m_timer->setClock(std::move(clock));
}

// Where the bar starts for the current step. The questions share the bar with one extra part for
// the objective, so question 1 of 3 starts at 1 / 4 = 0.25 and question 3 at 0.75. A total below 1
// counts as 1, which keeps the divisor at 2 or more.
double GoalComposerSheet::progressBase(const ChatGoalToolModel& model)
{
    switch (model.mode()) {
    case Mode::Question:
        return double(model.question().step) / double(std::max<qint64>(model.question().total, 1) + 1);
    case Mode::Done:
        return 1;
    case Mode::List:
    case Mode::Create:
        break;
    }
    return 0;
}

// Where the bar heads while the model is busy. The target of one question is the start of the
// next: question 1 of 3 runs from 0.25 to 0.5, and question 3 from 0.75 to 1. The objective step
// aims at 0.25, just where the first of three questions begins, so the bar does not jump there.
double GoalComposerSheet::targetFraction(const ChatGoalToolModel& model)
{
    switch (model.mode()) {
    case Mode::Question:
        return double(model.question().step + 1) / double(std::max<qint64>(model.question().total, 1) + 1);
    case Mode::Done:
        return 1;
    case Mode::List:
    case Mode::Create:
        break;
    }
    return 0.25;
}

bool GoalComposerSheet::showsProgress(const ChatGoalToolModel& model)
{
    switch (model.mode()) {
    case Mode::Question:
    case Mode::Done:
        return true;
    // On the objective step there is nothing to measure until the text has been sent.
    case Mode::Create:
        return model.busy();
    case Mode::List:
        break;
    }
    return false;
}

// Redraws everything from the model and then compares steps. Apart from focus and the delayed
// close, it only sets states, so repeated calls do no harm.
void GoalComposerSheet::sync()
{
    const Mode mode = m_model.mode();
    const bool busy = m_model.busy();
    // Writing equal text would throw the cursor back to the start on each keystroke, because every
    // edit goes to the model and can return here through `changed`.
    if (m_field->toPlainText() != m_model.objectiveDraft())
        m_field->setPlainText(m_model.objectiveDraft());
    if (m_answerField->toPlainText() != m_model.answerDraft())
        m_answerField->setPlainText(m_model.answerDraft());

    m_objectiveStep->setVisible(mode == Mode::List || mode == Mode::Create);
    m_questionStep->setVisible(mode == Mode::Question);
    m_doneStep->setVisible(mode == Mode::Done);
    m_progress->setCaption(stepCaption(m_model));
    m_progress->setRange(progressBase(m_model), targetFraction(m_model));
    // Without a start time the bar has no running request to move for, so it is given one only
    // while the model is busy.
    m_progress->setSince(busy ? m_model.busyStartedAt() : std::nullopt);
    m_progress->setDone(mode == Mode::Done);
    m_progress->setVisible(showsProgress(m_model));
    // The optional is read only when it holds a value. Before the flow has begun, the chip keeps
    // its old time but is hidden by the line that follows.
    if (m_model.flowStartedAt())
        m_timer->setSince(*m_model.flowStartedAt());
    m_timer->setVisible(m_model.flowStartedAt() && mode != Mode::Done);

    m_field->setEnabled(!busy);
    m_answerField->setEnabled(!busy);
    m_start->setText(busy ? QStringLiteral("Starting\u2026") : QStringLiteral("Start with AI"));
    // A draft of nothing but blanks counts as empty, so the button stays disabled for it.
    m_start->setEnabled(!busy && !TextTrim::isBlank(m_model.objectiveDraft()));
    m_answer->setText(busy ? QStringLiteral("Thinking\u2026") : QStringLiteral("Answer"));
    m_answer->setEnabled(!busy && !TextTrim::isBlank(m_model.answerDraft()));
    m_question->setText(m_model.question().text);
    // Has to come before the loop: chips made in this call must get their enabled state too.
    showOptions();
    for (ChipButton* chip : m_chips)
        chip->setEnabled(!busy);
    m_doneObjective->setText(m_model.doneObjective());
    m_strip->setError(m_model.error());
    m_strip->retryButton()->setEnabled(!busy);

    // What makes a step a new one. The question counts only in question mode and the objective
    // only when done, while drafts and the busy flag are left out, so typing or sending does not
    // count as a new step and does not move the focus.
    Step step{mode, mode == Mode::Question ? m_model.question() : ChatGoalToolModel::Question(),
              mode == Mode::Done ? m_model.doneObjective() : QString()};
    // The new step is stored and the old one kept for the comparison. On the first call there is
    // no old one, so the step's field gets the focus but the delayed close below is not started.
    const std::optional<Step> previous = std::exchange(m_step, step);
    if (previous == step)
        return;
    // Each new step hands the keyboard to its field.
    focusStepField();
    // Only a goal that starts while the sheet is on screen closes it; one that started while
    // it was closed waits on the done step for the owner.
    if (mode == Mode::Done && previous && previous->mode != Mode::Done && isVisible())
        startDoneClose();
}

void GoalComposerSheet::focusStepField()
{
    switch (m_model.mode()) {
    case Mode::Question:
        m_answerField->setFocus();
        break;
    case Mode::List:
    case Mode::Create:
        m_field->setFocus();
        break;
    // The done step has no field, so the focus stays where it is.
    case Mode::Done:
        break;
    }
}

void GoalComposerSheet::showEvent(QShowEvent* event)
{
    // Fitted before the base class handles the event, so that the sheet already has its height
    // when it appears. The focus is set again afterwards, because the step may have changed while
    // the sheet was hidden.
    fitHeight();
    QDialog::showEvent(event);
    focusStepField();
}

bool GoalComposerSheet::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // A new step, a wrapped question, a growing field or an error change what the sheet
    // holds; its height follows at its fixed width.
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return handled;
}

// `heightForWidth` gives -1 when the layout has no height that depends on its width, and the
// current height then stays. Fixing the height can itself cause another layout request, so an
// already fitting height is left alone, which ends the circle.
void GoalComposerSheet::fitHeight()
{
    const int fitted = heightForWidth(sheetWidth);
    if (fitted > 0 && (minimumHeight() != fitted || maximumHeight() != fitted))
        setFixedHeight(fitted);
}

void GoalComposerSheet::startDoneClose()
{
    // The started goal stays two seconds, then the model goes back to its list (unless it
    // moved on meanwhile) and the sheet closes. The wait belongs to the model, not the
    // sheet: closing the sheet first still hands the model back.
    QPointer<GoalComposerSheet> sheet(this);
    // The handler outlives the sheet, so it captures the model directly and never the sheet's
    // `this`.
    ChatGoalToolModel* model = &m_model;
    // As a child of the model the timer is deleted with it, so the handler cannot run on a model
    // that is gone.
    auto* timer = new QTimer(model);
    timer->setObjectName(doneCloseTimerName);
    timer->setSingleShot(true);
    timer->setInterval(doneShownMs);
    connect(timer, &QTimer::timeout, model, [model, sheet, timer] {
        // Deleted later, not at once, because the timer is still emitting the signal that runs
        // this code.
        timer->deleteLater();
        model->finishDone();
        // Checked after `finishDone`, whose effects may reach the sheet. A sheet that is gone or
        // already closed is not accepted a second time.
        if (sheet && sheet->isVisible())
            sheet->accept();
    });
    timer->start();
}

void GoalComposerSheet::showOptions()
{
    // Outside question mode the list is empty, so leaving a question clears its chips.
    const QStringList options = m_model.mode() == Mode::Question ? m_model.question().options : QStringList();
    if (options == m_shownOptions)
        return;
    m_shownOptions = options;
    // Deletes the old chips at once, which also takes them out of the layout and the tab order.
    // The list is cleared straight after, since `sync` goes through it to enable the chips.
    qDeleteAll(m_chips);
    m_chips.clear();
    QWidget* before = m_answerField; // Tab goes from the answer to its suggestions, in order
    for (const QString& option : options) {
        auto* chip = new ChipButton(ChipButton::Look::Suggestion, option);
        // Clicking replaces the whole draft with the option but does not send it, so the owner can
        // still change the text. The field follows when the model reports the change.
        connect(chip, &QAbstractButton::clicked, this, [this, option] { m_model.setAnswerDraft(option); });
        m_chipBox->layout()->addWidget(chip);
        m_chips.append(chip);
        QWidget::setTabOrder(before, chip);
        before = chip;
    }
    // The sheet's height follows its content, so the wrapped rows of chips are given
    // the height they take at the body's fixed width.
    m_chipBox->setFixedHeight(options.isEmpty() ? 0 : m_chipBox->layout()->heightForWidth(bodyWidth));
    m_chipBox->setVisible(!options.isEmpty());
}

void GoalComposerSheet::paintEvent(QPaintEvent*)
{
    // Covers the whole sheet, so the base class has nothing left to paint and is not called.
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
