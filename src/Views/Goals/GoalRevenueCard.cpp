/*
 * Builds the card's fixed parts once and then shows, hides and fills them from a model. Its
 * `changed` signal runs sync, which chooses between the notes for checking, absence and failure
 * and the play itself; fields and buttons only call the model and wait for that signal. The proven
 * steps are the one part whose widgets come and go, kept by transition id. build has to run before
 * sync, which uses the widgets unchecked.
 */
#include "Views/Goals/GoalRevenueCard.h"

#include "Models/Goals/GoalRevenue.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Goals/GoalToneColor.h"
#include "Views/Tools/ToolCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The readiness bar: a capsule track with the filled share from its left end.
class ReadinessBar : public QWidget {
public:
    explicit ReadinessBar(QWidget* parent) : QWidget(parent) { setFixedHeight(4); }

    // Takes the filled share as a number from 0 to 1. It is not clamped here, so the caller keeps
    // the range; above 1 the fill would run past the widget and lose its round right end.
    void set(double fraction, const ThemeColor& tone)
    {
        m_fraction = fraction;
        m_tone = tone;
        update();
    }
    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The corner radius is half the height: with the fixed height of 4 it is 2, which makes
        // both ends half circles.
        const QRectF track = QRectF(rect());
        // Colours are looked up for this widget at each paint instead of being stored, so a
        // repaint after a change of appearance uses the new ones.
        painter.setBrush(Theme::borderSoft.on(this));
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        // A share of 0 leaves the bare track.
        if (m_fraction <= 0)
            return;
        // The fill starts as a copy of the track and only its width shrinks, so both share the
        // left end: a track 200 wide with a share of 0.25 gets a fill 50 wide.
        QRectF fill = track;
        fill.setWidth(track.width() * m_fraction);
        painter.setBrush(m_tone.on(this));
        painter.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
    }

private:
    double m_fraction = 0;
    // This first tone is not seen before `set` is called, because paintEvent stops at a share of
    // 0.
    ThemeColor m_tone = Theme::danger;
};

// The dot before a proven step: green, or the danger colour for a refund or a chargeback.
class StepDot : public QWidget {
public:
    StepDot(const ThemeColor& tone, QWidget* parent) : QWidget(parent), m_tone(tone) { setFixedSize(5, 10); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_tone.on(this));
        // The widget is 10 high but the dot fills only its lower half, from 5 to 10. With the row
        // aligned to the top, this puts the dot beside the first line of text instead of at its
        // upper edge.
        painter.drawEllipse(QRectF(0, 5, 5, 5));
    }

private:
    ThemeColor m_tone;
};

ThemedLabel* wrapping(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* label = new ThemedLabel(text, font, token, parent);
    label->setWordWrap(true);
    return label;
}

// A rounded, outlined field in the form.
QWidget* boxed(QLineEdit* field, QWidget* parent)
{
    auto* box = new FieldBox(field, QMargins(7, 4, 7, 4), 6, Theme::bg, Theme::border, parent);
    box->setFocusOutline(Theme::accent);
    return box;
}

// A line saying the panel could not be read, with Retry.
QWidget* failureLine(QAbstractButton*& retry, QWidget* parent)
{
    // Returns the line and hands its button out through `retry`, because the click is connected
    // later, in build. Used twice: once in place of the play and once inside it.
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The text has the stretch, so it takes the free width and wraps there, while Retry keeps its
    // own size at the right.
    row->addWidget(wrapping(GoalRevenueModel::loadFailedText, AppFonts::inter(10.5), Theme::danger, line), 1);
    retry = new CardButton(QStringLiteral("Retry"), CardButton::Look::borderless, Theme::link, line);
    retry->setFont(AppFonts::inter(10.5, QFont::Medium));
    row->addWidget(retry);
    return line;
}

} // namespace

// The order counts: the widgets exist before the first sync, that sync shows what the model
// already holds, and the load starts last, when its changes can reach the card.
GoalRevenueCard::GoalRevenueCard(GoalRevenueModel* model, bool showsAbsence, bool load, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_showsAbsence(showsAbsence)
{
    setObjectName(QStringLiteral("goalRevenueCard"));
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the card
    build();
    connect(m_model, &GoalRevenueModel::changed, this, &GoalRevenueCard::sync);
    sync();
    if (load)
        auto loading = m_model->load(); // runs on by itself, ended with the model
}

// Makes every widget except the step rows and connects the inputs. Texts that depend on the model
// stay empty until sync fills them. All parts of the play are children of m_play, so hiding that
// one widget hides them together.
void GoalRevenueCard::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_loading = new QWidget(this);
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->setSpacing(6);
    loadingRow->addWidget(new ThemedSpinner(Theme::textFaint, 11, m_loading));
    loadingRow->addWidget(new ThemedLabel(checkingText, AppFonts::inter(10.5), Theme::textFaint, m_loading));
    loadingRow->addStretch(1);
    outer->addWidget(m_loading);

    m_absent = wrapping(noPlayText, AppFonts::inter(10.5), Theme::textFaint, this);
    outer->addWidget(m_absent);
    m_failure = failureLine(m_retry, this);
    outer->addWidget(m_failure);

    m_play = new ToolCard(11, ToolCard::Style::Filled, this);
    outer->addWidget(m_play);
    auto* column = new QVBoxLayout(m_play);
    column->setContentsMargins(11, 11, 11, 11);
    column->setSpacing(7);

    // Readiness: the heading, the level in a pill, the score; the bar below.
    auto* head = new QHBoxLayout;
    head->setSpacing(7);
    head->addWidget(new ThemedLabel(QStringLiteral("REVENUE GOAL"), AppFonts::mono(9, QFont::Bold), Theme::textFaint,
                                    m_play));
    auto* pill = new ChatCardFrame(m_play);
    pill->setShape(-1);
    m_pill = pill;
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(7, 3, 7, 3);
    m_level = new ThemedLabel(QString(), AppFonts::inter(9.5, QFont::DemiBold), Theme::danger, pill);
    pillRow->addWidget(m_level);
    head->addWidget(pill);
    head->addStretch(1);
    m_score = new ThemedLabel(QString(), AppFonts::mono(10, QFont::DemiBold), Theme::textSecondary, m_play);
    head->addWidget(m_score);
    column->addLayout(head);
    m_bar = new ReadinessBar(m_play);
    column->addWidget(m_bar);

    m_summary = wrapping(QString(), AppFonts::inter(11), Theme::textSecondary, m_play);
    column->addWidget(m_summary);
    m_paidWhen = new ThemedLabel(QString(), AppFonts::mono(9.5), Theme::textFaint, m_play);
    column->addWidget(m_paidWhen);

    m_noSteps = wrapping(noStepsText, AppFonts::inter(10.5), Theme::textFaint, m_play);
    column->addWidget(m_noSteps);
    m_steps = new QWidget(m_play);
    auto* steps = new QVBoxLayout(m_steps);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(5);
    steps->addWidget(new ThemedLabel(QStringLiteral("PROVEN STEPS"), AppFonts::mono(8.5, QFont::Bold),
                                     Theme::textFaint, m_steps));
    // A layout of its own for the step rows, so that arranging them leaves the heading above and
    // the line on earlier steps below in place.
    m_stepsLayout = new QVBoxLayout;
    m_stepsLayout->setSpacing(5);
    steps->addLayout(m_stepsLayout);
    m_earlier = new ThemedLabel(QString(), AppFonts::mono(9), Theme::textFaint, m_steps);
    steps->addWidget(m_earlier);
    column->addWidget(m_steps);

    // The attestation form.
    column->addSpacing(2);
    column->addWidget(new ThemedLabel(QStringLiteral("MONEY LANDED? RECORD IT"), AppFonts::mono(8.5, QFont::Bold),
                                      Theme::textFaint, m_play));
    m_bankRef = new ThemedLineEdit(QStringLiteral("Bank transaction reference"), AppFonts::inter(11.5));
    column->addWidget(boxed(m_bankRef, m_play));
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    m_amount = new ThemedLineEdit(QStringLiteral("Amount"), AppFonts::inter(11.5));
    QWidget* amountBox = boxed(m_amount, m_play);
    // The limits are set on the box, because its margins belong to the visible width. The amount
    // may grow up to 110, the currency stays at 62, and the stretch after them pushes the button
    // to the right.
    amountBox->setMaximumWidth(110);
    line->addWidget(amountBox, 1);
    m_currency = new ThemedLineEdit(QStringLiteral("USD"), AppFonts::inter(11.5));
    QWidget* currencyBox = boxed(m_currency, m_play);
    currencyBox->setFixedWidth(62);
    line->addWidget(currencyBox);
    line->addStretch(1);
    m_record = new CardButton(QStringLiteral("Record cash"), CardButton::Look::bordered, Theme::accent, m_play);
    m_record->setFont(AppFonts::inter(11, QFont::Medium));
    line->addWidget(m_record);
    column->addLayout(line);
    m_problem = wrapping(QString(), AppFonts::inter(10.5), Theme::danger, m_play);
    column->addWidget(m_problem);
    m_notice = wrapping(QString(), AppFonts::inter(10.5, QFont::DemiBold), Theme::green, m_play);
    column->addWidget(m_notice);
    // m_failure lies outside m_play and shows only without a play. This second line lets a failed
    // reload keep the play on screen and still offer Retry.
    m_playFailure = failureLine(m_playRetry, m_play);
    column->addWidget(m_playFailure);

    // textEdited fires for the user's typing but not for setText, so when sync fills a field the
    // value is not sent back to the model as an edit.
    connect(m_bankRef, &QLineEdit::textEdited, m_model, &GoalRevenueModel::setBankRef);
    connect(m_amount, &QLineEdit::textEdited, m_model, &GoalRevenueModel::setAmount);
    connect(m_currency, &QLineEdit::textEdited, m_model, &GoalRevenueModel::setCurrency);
    // Nothing is passed along: the model has received the three fields while they were typed.
    connect(m_record, &QAbstractButton::clicked, this, [this] { auto recording = m_model->submit(); });
    for (QAbstractButton* retry : {m_retry, m_playRetry})
        connect(retry, &QAbstractButton::clicked, this, [this] { auto loading = m_model->load(); });
}

// Reads the share from the bar itself, so it tells what is painted, not what the model would give
// now. The cast relies on build having made m_bar a ReadinessBar.
double GoalRevenueCard::barFraction() const
{
    return static_cast<ReadinessBar*>(m_bar)->fraction();
}

void GoalRevenueCard::sync()
{
    const std::optional<GoalRevenuePlay>& play = m_model->play();
    const bool failed = m_model->loadFailed();
    // A play hides the three notes. Without one they depend on the load: not loaded shows the
    // checking line, loaded without a failure shows the absence, a failure shows Retry. If
    // showsAbsence is off as well, nothing in the card is visible.
    m_play->setVisible(play.has_value());
    m_loading->setVisible(!play && m_showsAbsence && !m_model->loaded());
    m_absent->setVisible(!play && m_showsAbsence && m_model->loaded() && !failed);
    m_failure->setVisible(!play && m_showsAbsence && failed);
    // The rest reads the play, so it must not run without one. Its widgets keep their last values
    // meanwhile, hidden inside m_play.
    if (!play)
        return;

    // Word and tone come from the same score, and the tone goes to the word, the pill and the bar,
    // so the three agree.
    const GoalRevenueModel::Readiness level = GoalRevenueModel::readiness(play->ressScore);
    const ThemeColor& tone = goalToneColor(level.tone);
    m_level->setText(level.word);
    m_level->setToken(tone);
    // These casts are unchecked: m_pill has to stay a ChatCardFrame and m_bar a ReadinessBar in
    // build, though both members are declared as plain QWidget.
    static_cast<ChatCardFrame*>(m_pill)->setFill(tone, 0.14);
    static_cast<ChatCardFrame*>(m_pill)->setOutline(tone, 0);
    m_score->setText(GoalRevenueModel::scoreText(play->ressScore));
    static_cast<ReadinessBar*>(m_bar)->set(GoalRevenueModel::barFraction(play->ressScore), tone);
    m_summary->setText(play->summary());
    // A missing event and an empty one are treated alike: both give an empty string, which hides
    // the line.
    const QString paidAt = play->cashTerminalEvent.value_or(QString());
    m_paidWhen->setText(QStringLiteral("Counts as paid when: ") + GoalRevenue::stageLabel(paidAt));
    m_paidWhen->setVisible(!paidAt.isEmpty());

    // The full list decides between the steps and the note that there are none, while rebuildSteps
    // shows only shownTransitions. earlierText gets the full count, and its line hides when the
    // answer is empty.
    m_noSteps->setVisible(m_model->transitions().isEmpty());
    m_steps->setVisible(!m_model->transitions().isEmpty());
    rebuildSteps();
    const QString earlier = GoalRevenueModel::earlierText(m_model->transitions().size());
    m_earlier->setText(earlier);
    m_earlier->setVisible(!earlier.isEmpty());

    // The fields follow the model only where it changed them (a success empties two, a read
    // presets the currency), so typing keeps its cursor.
    const std::pair<QLineEdit*, const QString*> fields[] = {
        {m_bankRef, &m_model->bankRef()}, {m_amount, &m_model->amount()}, {m_currency, &m_model->currency()}};
    // The pointers aim at the model's own strings. They hold during the loop because setText does
    // not set off the setters connected in build.
    for (const auto& [field, text] : fields) {
        if (field->text() != *text)
            field->setText(*text);
    }
    // Only the button is held while a recording runs, so a second click cannot submit the same
    // cash again; the fields stay open for typing.
    m_record->setText(m_model->busy() ? QStringLiteral("Recording\u2026") : QStringLiteral("Record cash"));
    m_record->setEnabled(!m_model->busy());
    m_problem->setText(m_model->problem());
    m_problem->setVisible(!m_model->problem().isEmpty());
    m_notice->setText(m_model->notice());
    m_notice->setVisible(!m_model->notice().isEmpty());
    // Reached only with a play, so here a failure means that a later read went wrong while the
    // play is still shown.
    m_playFailure->setVisible(failed);
}

void GoalRevenueCard::rebuildSteps()
{
    const QList<GoalRevenueTransition> shown = m_model->shownTransitions();
    if (shown == m_shownSteps)
        return;
    // The last function handed to arrange pairs the step with its date text, because makeStep
    // writes both into the row and either may differ under an unchanged id.
    m_shownSteps = shown;
    // The steps are kept by transition: only one that changed, came or went changes its row.
    const QList<QWidget*> rows = KeyedRows::arrange(
        m_stepsLayout, shown, [](const GoalRevenueTransition& step) { return step.id(); },
        [this](const GoalRevenueTransition& step) { return makeStep(step); },
        [](const GoalRevenueTransition& step) { return std::pair{step, GoalRevenueModel::dateText(step)}; });
    // Gathered afresh after each rearrangement, so that no label of a removed row stays in the
    // list. A row holds further labels for proof, attestation and date; the property picks out the
    // one with the step's name, which gives one entry per row in the order shown.
    m_stepLabels.clear();
    for (QWidget* row : rows)
        for (QLabel* label : row->findChildren<QLabel*>())
            if (label->property("revenueStepLabel").toBool())
                m_stepLabels.append(label);
}

// Builds one row: the dot, a text column that takes the free width, and the date at the right.
// Parts without content are left out instead of hidden, as sync does not update a finished row.
QWidget* GoalRevenueCard::makeStep(const GoalRevenueTransition& step)
{
    auto* row = new QWidget(m_steps);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(7);
    // A negative step has both dot and name in the danger colour; any other has a green dot but a
    // name in the normal text colour.
    const ThemeColor& tone = step.isNegative() ? Theme::danger : Theme::green;
    line->addWidget(new StepDot(tone, row), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* label = wrapping(step.label(), AppFonts::inter(11, QFont::Medium),
                           step.isNegative() ? Theme::danger : Theme::textPrimary, row);
    text->addWidget(label);
    // rebuildSteps looks for this mark; without it the row would be missing from stepLabels().
    label->setProperty("revenueStepLabel", true);
    const QString proof = step.proofLine();
    // Either part is enough for the second line: an attested step without proof shows just
    // "attested by you", and a step with neither gets no line at all.
    if (!proof.isEmpty() || step.isAttested()) {
        auto* proofRow = new QHBoxLayout;
        proofRow->setSpacing(6);
        if (!proof.isEmpty()) {
            auto* proofLabel = new ThemedLabel(proof, AppFonts::mono(9), Theme::textFaint, row);
            proofLabel->setObjectName(QStringLiteral("revenueProof"));
            // One line, cut off where the row ends.
            proofLabel->setMinimumWidth(1);
            proofRow->addWidget(proofLabel);
        }
        if (step.isAttested())
            proofRow->addWidget(new ThemedLabel(QStringLiteral("attested by you"), AppFonts::mono(9), Theme::accent,
                                                row));
        proofRow->addStretch(1);
        text->addLayout(proofRow);
    }
    line->addLayout(text, 1);
    const QString date = GoalRevenueModel::dateText(step);
    if (!date.isEmpty())
        line->addWidget(new ThemedLabel(date, AppFonts::mono(9), Theme::textFaint, row), 0, Qt::AlignTop);
    return row;
}
