/*
 * Shows the dialogue that turns a sentence into a goal, with the model deciding which screen is
 * up. `build` creates all screens once, and `sync` then fills them and shows the one the model
 * names after each `changed` signal. Typed text goes straight to the model and is written back
 * only where it differs, which keeps the two from chasing each other. Closing is asynchronous:
 * each way out runs `closeSheet`, which waits for the model before the dialog really goes.
 */
#include "Views/Goals/GoalAutoStartSheet.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

ThemedLabel* wrappingLabel(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* label = new ThemedLabel(text, font, token, parent);
    label->setWordWrap(true);
    return label;
}

// A field of `minLines` to `maxLines` lines in a rounded box; Return presses the sheet's
// default button while it may be pressed, Shift+Return breaks the line.
ComposerField* field(const QString& placeholder, int minLines, int maxLines, std::function<void()> submit)
{
    auto* field = new ComposerField(minLines, maxLines);
    field->setFont(AppFonts::inter(12.5));
    field->setPlaceholderText(placeholder);
    field->setSubmit([submit = std::move(submit)] {
        submit();
        return true;
    });
    return field;
}

FieldBox* fieldBox(ComposerField* field, QWidget* parent)
{
    auto* box = new FieldBox(field, QMargins(8, 6, 8, 6), 7, Theme::surface, Theme::border, parent);
    box->setFocusOutline(Theme::accent);
    return box;
}

// Setting equal text again would move the cursor to the start and emit `textChanged`, which feeds
// the model. The comparison lets `sync` run while the owner is typing.
void putText(QPlainTextEdit* field, const QString& text)
{
    if (field->toPlainText() != text)
        field->setPlainText(text);
}

QVBoxLayout* column(QWidget* widget, int spacing)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

GoalAutoStartSheet::GoalAutoStartSheet(GoalAutoStartModel* model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    // The sheet takes ownership here, so the model is deleted with it and must not be deleted by
    // the caller.
    m_model->setParent(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Start a goal in your own words"));
    setFixedSize(sheetWidth, sheetHeight);
    // The widgets have to exist before the first `sync`, which writes to them without null checks.
    build();
    connect(m_model, &GoalAutoStartModel::changed, this, &GoalAutoStartSheet::sync);
    sync();
    applyColors();
}

void GoalAutoStartSheet::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header.
    auto* header = new QWidget(this);
    auto* headerLayout = column(header, 2);
    headerLayout->setContentsMargins(16, 14, 16, 10);
    headerLayout->addWidget(wrappingLabel(QStringLiteral("Start a goal in your own words"),
                                          AppFonts::inter(14.5, QFont::DemiBold), Theme::textPrimary, header));
    headerLayout->addWidget(wrappingLabel(QStringLiteral("We ask up to three questions and turn it into a real goal."),
                                          AppFonts::inter(11), Theme::textFaint, header));
    layout->addWidget(header);
    layout->addWidget(new OrvDivider(this));

    // Body.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("goalAutoStartBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* bodyLayout = column(body, 12);
    bodyLayout->setContentsMargins(16, 16, 16, 16);

    m_historyBox = new QWidget(body);
    m_historyLayout = column(m_historyBox, 12);
    bodyLayout->addWidget(m_historyBox);

    m_objectiveScreen = new QWidget(body);
    // Captures the sheet and not the button, because `m_primary` is created further down and is
    // read only when Return is pressed. Going through `click` gives Return the same path as the
    // mouse, and a button that is hidden, disabled or not the default leaves Return without
    // effect.
    const auto pressDefault = [this] {
        if (m_primary->isVisible() && m_primary->isEnabled() && m_primary->isDefault())
            m_primary->click();
    };
    m_objectiveField = field(QStringLiteral("What should the project achieve?"), 2, 5, pressDefault);
    column(m_objectiveScreen, 0)->addWidget(fieldBox(m_objectiveField, m_objectiveScreen));
    // Every edit reaches the model at once, so `runPrimary` needs no text passed to it.
    connect(m_objectiveField, &QPlainTextEdit::textChanged, this,
            [this] { m_model->setObjective(m_objectiveField->toPlainText()); });
    bodyLayout->addWidget(m_objectiveScreen);

    m_questionScreen = new QWidget(body);
    auto* question = column(m_questionScreen, 7);
    m_caption = new ThemedLabel(QString(), AppFonts::mono(9, QFont::Bold), Theme::textFaint, m_questionScreen);
    m_question = wrappingLabel(QString(), AppFonts::inter(13, QFont::Medium), Theme::textPrimary, m_questionScreen);
    m_answerField = field(QStringLiteral("Your answer"), 1, 4, pressDefault);
    // The answer field is filled from two sides, by typing and by a suggestion chip. Both end in
    // `setAnswer`, so the model holds the current answer either way.
    connect(m_answerField, &QPlainTextEdit::textChanged, this,
            [this] { m_model->setAnswer(m_answerField->toPlainText()); });
    m_chipBox = new QWidget(m_questionScreen);
    new FlowLayout(6, 6, Qt::AlignLeft, m_chipBox);
    question->addWidget(m_caption);
    question->addWidget(m_question);
    question->addWidget(fieldBox(m_answerField, m_questionScreen));
    question->addWidget(m_chipBox);
    bodyLayout->addWidget(m_questionScreen);

    m_workingScreen = new QWidget(body);
    auto* working = new QHBoxLayout(m_workingScreen);
    working->setContentsMargins(0, 0, 0, 0);
    working->setSpacing(9);
    working->addStretch(1);
    working->addWidget(new ThemedSpinner(Theme::textSecondary, 14, m_workingScreen));
    working->addWidget(new ThemedLabel(QStringLiteral("Working out what this means\u2026"), AppFonts::inter(12),
                                       Theme::textSecondary, m_workingScreen));
    working->addStretch(1);
    bodyLayout->addWidget(m_workingScreen);

    m_outcomeScreen = new QWidget(body);
    auto* outcome = column(m_outcomeScreen, 6);
    m_outcome = wrappingLabel(QString(), AppFonts::inter(12.5), Theme::textSecondary, m_outcomeScreen);
    m_setupHint = wrappingLabel(
        QStringLiteral("Your answers are kept \u2014 close the requirement and continue this same setup."),
        AppFonts::inter(11), Theme::textFaint, m_outcomeScreen);
    outcome->addWidget(m_outcome);
    outcome->addWidget(m_setupHint);
    bodyLayout->addWidget(m_outcomeScreen);

    m_error = wrappingLabel(QString(), AppFonts::inter(11.5), Theme::danger, body);
    bodyLayout->addWidget(m_error);
    bodyLayout->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    // Footer.
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 11, 16, 11);
    footer->addStretch(1);
    m_close = new QPushButton(this);
    // Push buttons in a dialog are auto-default unless told otherwise. Without this, Return could
    // press the close button when it has the focus.
    m_close->setAutoDefault(false);
    m_primary = new QPushButton(this);
    footer->addWidget(m_close);
    footer->addWidget(m_primary);
    layout->addLayout(footer);
    connect(m_close, &QPushButton::clicked, this, [this] { auto closing = closeSheet(); });
    // The task is not awaited. A QCoro task keeps running after its handle is gone, and the
    // outcome shows up through the model's `changed` signal.
    connect(m_primary, &QPushButton::clicked, this, [this] { auto running = m_model->runPrimary(); });
}

// Both values are checked for presence before the total is read. Step 2 of 3 gives "Question 2 of
// 3", while a total of 0 gives an empty text, on which `sync` hides the caption label.
QString GoalAutoStartSheet::captionText(const GoalAutoStart& state)
{
    if (!state.step || !state.totalSteps || *state.totalSteps < 1)
        return {};
    return QStringLiteral("Question %1 of %2").arg(*state.step).arg(*state.totalSteps);
}

// Brings the whole sheet in line with the model. It may run at any time and any number of times,
// since the text fields, the history and the chips are left alone when their content has not
// changed.
void GoalAutoStartSheet::sync()
{
    const GoalAutoStartModel::Screen screen = m_model->screen();
    const std::optional<GoalAutoStart>& state = m_model->state();
    using Screen = GoalAutoStartModel::Screen;

    putText(m_objectiveField, m_model->objective());
    putText(m_answerField, m_model->answer());
    m_objectiveScreen->setVisible(screen == Screen::Objective);
    m_questionScreen->setVisible(screen == Screen::Question);
    m_workingScreen->setVisible(screen == Screen::Working);
    m_outcomeScreen->setVisible(screen == Screen::Outcome);
    // Without a state the labels keep their last text. Which screen is visible is settled above
    // and does not depend on this block.
    if (state) {
        const QString caption = captionText(*state);
        m_caption->setText(caption);
        m_caption->setVisible(!caption.isEmpty());
        m_question->setText(state->question.value_or(QString()));
        const bool started = state->status == QLatin1String("started");
        m_outcome->setText(state->outcomeLine());
        // The member is declared as a plain `QLabel`, but `build` makes it with `wrappingLabel`,
        // which returns a `ThemedLabel`. The cast is unchecked and holds only as long as that
        // stays so.
        static_cast<ThemedLabel*>(m_outcome)->setToken(started ? Theme::success : Theme::textSecondary);
        // The hint promises that the same setup can be continued, so it needs a request id as well
        // as the status.
        m_setupHint->setVisible(state->status == QLatin1String("setup_required") && !state->requestID.isEmpty());
    }
    syncHistory();
    syncOptions();
    m_error->setText(m_model->errorText());
    m_error->setVisible(!m_model->errorText().isEmpty());

    m_close->setText(m_model->closeLabel());
    const GoalAutoStartModel::Primary primary = m_model->primary();
    m_primary->setVisible(primary.action != GoalAutoStartModel::Action::None);
    m_primary->setText(primary.label);
    m_primary->setEnabled(primary.enabled);
    // Both flags move together. An auto-default button becomes the dialog's default when it gets
    // the focus, so clearing only one of them could still let Return press it.
    m_primary->setAutoDefault(primary.isDefault);
    m_primary->setDefault(primary.isDefault);
}

void GoalAutoStartSheet::syncHistory()
{
    const QList<GoalAutoStart::Step> history = m_model->state() ? m_model->state()->history : QList<GoalAutoStart::Step>();
    m_historyBox->setVisible(!history.isEmpty());
    if (history == m_shownHistory)
        return;
    // The copy serves two purposes: it is compared on the next `sync`, and `shownHistory` reads
    // the rows' content from it.
    m_shownHistory = history;
    // A step already shown keeps its row; a new answer adds its row alone.
    KeyedRows::arrange(
        m_historyLayout, history, [](const GoalAutoStart::Step& step) { return step.question; },
        [this](const GoalAutoStart::Step& step) -> QWidget* {
            auto* entry = new QWidget(m_historyBox);
            auto* layout = column(entry, 2);
            layout->addWidget(wrappingLabel(step.question, AppFonts::inter(11.5), Theme::textFaint, entry));
            layout->addWidget(wrappingLabel(step.answer, AppFonts::inter(12), Theme::textPrimary, entry));
            return entry;
        });
}

// Makes the chips again as a whole when the list of options differs in content or order, and
// otherwise keeps them. Without a state the list is empty, which removes the chips of the last
// question.
void GoalAutoStartSheet::syncOptions()
{
    const QStringList options = m_model->state() ? m_model->state()->options : QStringList();
    m_chipBox->setVisible(!options.isEmpty());
    // This return also protects a chip that is being clicked. Its click sets the answer, which can
    // lead back here through `changed`, and with the same options the chip is not deleted in the
    // middle of its own signal.
    if (options == m_shownOptions)
        return;
    m_shownOptions = options;
    qDeleteAll(m_chips);
    m_chips.clear();
    QWidget* before = m_answerField; // Tab goes from the answer to its suggestions, in order
    for (const QString& option : options) {
        auto* chip = new ChipButton(ChipButton::Look::Option, option, QString(), m_chipBox);
        m_chipBox->layout()->addWidget(chip);
        // A chip only fills in the answer and does not send it. The option is captured by value,
        // since the loop's reference ends with the loop.
        connect(chip, &QAbstractButton::clicked, this, [this, option] { m_model->setAnswer(option); });
        m_chips.append(chip);
        QWidget::setTabOrder(before, chip);
        before = chip;
    }
}

QList<QPair<QString, QString>> GoalAutoStartSheet::shownHistory() const
{
    QList<QPair<QString, QString>> shown;
    // `isHidden` looks at the box's own flag, so the result is right even while the dialog itself
    // is not on screen. `isVisible` would be false then.
    if (m_historyBox->isHidden())
        return shown;
    for (const GoalAutoStart::Step& step : m_shownHistory)
        shown.append({step.question, step.answer});
    return shown;
}

// Replaces the immediate close of `QDialog`: the sheet stays up until the model has finished
// closing.
void GoalAutoStartSheet::reject()
{
    auto closing = closeSheet();
}

// Closes the model first and the dialog second. A further attempt during the wait, such as Escape
// pressed twice, returns at the flag, so the model is asked once per close.
QCoro::Task<void> GoalAutoStartSheet::closeSheet()
{
    if (m_closing)
        co_return;
    m_closing = true;
    // The sheet may be destroyed while the coroutine is suspended. The pointer lives in the
    // coroutine's own frame, so it can still be read afterwards, whereas no member may be touched
    // before that check.
    const QPointer<GoalAutoStartSheet> self(this);
    co_await m_model->close();
    if (!self)
        co_return;
    // Cleared before the dialog closes, so a sheet that is opened again can be closed again.
    m_closing = false;
    // The qualified call reaches the base class. A plain `reject()` would enter the override above
    // and start closing anew.
    QDialog::reject();
}

void GoalAutoStartSheet::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The colour is looked up for this widget on every paint, which is why a theme change needs no
    // more than the repaint that `applyColors` asks for.
    painter.fillRect(rect(), Theme::bg.on(this));
    QDialog::paintEvent(event);
}

void GoalAutoStartSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColors();
}

void GoalAutoStartSheet::applyColors()
{
    update();
}
