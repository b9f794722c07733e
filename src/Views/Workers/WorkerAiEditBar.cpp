/*
 * Shows the builder model's revision state and turns the user's actions into calls on that model.
 * Choices, typing, undo and apply go out through the connections made in the constructor;
 * everything comes back through sync, which rewrites the widgets from the model. The bar does not
 * listen to the model itself, so what it shows is current only once sync has been called. While
 * typed text is being handed over, m_editing keeps sync from writing into the editor.
 */
#include "Views/Workers/WorkerAiEditBar.h"

#include "Models/Text/Graphemes.h"
#include "Models/Text/OutsideName.h"
#include "Models/Text/ShownText.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerTextEditor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

constexpr int pickerWidth = 300;
constexpr int instructionHeight = 78;

// "Apply edit": white words on a capsule of the accent, drawn faded while it does not react.
class ApplyButton : public QAbstractButton {
public:
    ApplyButton()
    {
        setText(QStringLiteral("Apply edit"));
        setFont(AppFonts::inter(11.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Padding of 13 at the sides and 7 above and below: a text 60 by 14 gives a button of 86
        // by 28.
        return {13 + metrics.horizontalAdvance(text()) + 13, 7 + metrics.height() + 7};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Being disabled wins over being pressed, and the opacity fades capsule and words alike.
        painter.setOpacity(isEnabled() ? (isDown() ? 0.8 : 1.0) : 0.45);
        QPainterPath capsule;
        const QRectF box(rect());
        // A radius of half the height makes the two ends full half circles.
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, Theme::accent.on(this));
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
    void changeEvent(QEvent* event) override
    {
        QAbstractButton::changeEvent(event);
        if (event->type() == QEvent::EnabledChange)
            update();
    }
};

QString trimmedName(const WorkerStepDraft& step)
{
    return step.name.trimmed();
}

} // namespace

// The whole workflow takes entry 0, so the step at index i is entry i + 1; the picker's handler
// and sync both count on that shift. A second step named " Collect " reads "Step 2 · Collect", its
// blanks trimmed.
QStringList WorkerAiEditBar::targetChoices(const QList<WorkerStepDraft>& steps)
{
    QStringList choices{QStringLiteral("Entire workflow")};
    for (qsizetype i = 0; i < steps.size(); ++i) {
        QString choice = QStringLiteral("Step ") + QString::number(i + 1);
        if (const QString name = trimmedName(steps.at(i)); !name.isEmpty())
            choice += QStringLiteral(" \u00B7 ") + ShownText::line(name);
        choices << choice;
    }
    return choices;
}

QString WorkerAiEditBar::description(std::optional<qsizetype> target, const QList<WorkerStepDraft>& steps)
{
    QString what = QStringLiteral("entire workflow");
    // An index outside the list is worded as the entire workflow: with three steps, index 2 names
    // step 3 and index 3 names none.
    if (target && *target >= 0 && *target < steps.size()) {
        what = QStringLiteral("step ") + QString::number(*target + 1);
        if (const QString name = trimmedName(steps.at(*target)); !name.isEmpty())
            what += QStringLiteral(" \u00B7 ") + OutsideName::inText(name.toLower());
    }
    return QStringLiteral("Describe what to change in ") + what + QStringLiteral(". Other stages stay unchanged.");
}

QString WorkerAiEditBar::placeholder(bool stepTargeted)
{
    return stepTargeted ? QStringLiteral("For example: make this stage compare the findings and keep citations.")
                        : QStringLiteral("For example: add a duplicate check before delivery and use only official sources.");
}

QString WorkerAiEditBar::counter(const QString& instruction)
{
    return QString::number(Graphemes::count(instruction)) + QStringLiteral("/")
        + QString::number(WorkerBuilderModel::reviseLimit);
}

// Asked both for the button's enabled state and again in apply, because the keyboard shortcuts do
// not pass through the button.
bool WorkerAiEditBar::canApply(const WorkerBuilderModel& model)
{
    return !model.isBusy() && WorkerBuilderModel::isInstructionLongEnough(model.reviseDraft());
}

WorkerAiEditBar::WorkerAiEditBar(WorkerBuilderModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("workflow-ai-editor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(13, 13, 13, 13);
    column->setSpacing(10);

    auto* title = new QHBoxLayout;
    title->setSpacing(10);
    title->addWidget(new SymbolLabel(QStringLiteral("wand.and.stars"), QStringLiteral("Edit with AI"),
                                     AppFonts::inter(13, QFont::DemiBold), Theme::accent));
    title->addStretch(1);
    title->addSpacing(10);
    m_target = new QComboBox;
    m_target->setObjectName(QStringLiteral("revisionTarget"));
    m_target->setAccessibleName(QStringLiteral("Target stage"));
    m_target->setMaximumWidth(pickerWidth);
    // The picker grows with its longest choice, but only up to the maximum width set above, so a
    // long step name cannot push the title aside.
    m_target->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    title->addWidget(m_target);
    column->addLayout(title);

    m_description = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::textFaint);
    m_description->setObjectName(QStringLiteral("revisionDescription"));
    m_description->setWordWrap(true);
    column->addWidget(m_description);

    m_instruction = new WorkerTextEditor(instructionHeight, false, placeholder(false));
    m_instruction->setObjectName(QStringLiteral("revisionInstruction"));
    column->addWidget(m_instruction);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(9);
    m_undo = new CardButton(QStringLiteral("Undo previous AI edit"), CardButton::Look::borderless, Theme::accent);
    m_undo->setObjectName(QStringLiteral("undoRevision"));
    m_undo->setSymbol(QStringLiteral("arrow.uturn.backward"));
    m_undo->setFont(AppFonts::inter(11, QFont::DemiBold));
    actions->addWidget(m_undo);
    actions->addStretch(1);
    m_counter = new ThemedLabel(QString(), AppFonts::mono(9.5), Theme::textFaint);
    m_counter->setObjectName(QStringLiteral("revisionCounter"));
    actions->addWidget(m_counter);
    m_apply = new ApplyButton;
    m_apply->setObjectName(QStringLiteral("applyRevision"));
    actions->addWidget(m_apply);
    column->addLayout(actions);

    // activated is sent for a choice the user makes, not for one set by code, so sync can move the
    // picker without writing back to the model. Entry 0 becomes no step and entry 3 becomes index
    // 2.
    connect(m_target, &QComboBox::activated, this, [this](int choice) {
        m_model.selectRevisionStep(choice <= 0 ? std::nullopt : std::optional<qsizetype>(choice - 1));
    });
    connect(m_instruction, &WorkerTextEditor::edited, this, [this](const QString& text) {
        // The model's change comes back through sync while the editor still holds the
        // longer text: the editor is cut here instead, in place.
        const QScopedValueRollback<bool> editing(m_editing, true);
        m_model.setReviseDraft(text);
        // Measured in UTF-16 units, as cursor positions in the document are, and not in the
        // characters the counter shows.
        const qsizetype kept = m_model.reviseDraft().size();
        // Cuts only when the draft is the beginning of what was typed; a draft that differs in
        // another way leaves the editor alone. With 2005 units typed and 2000 kept, the selection
        // runs from 2000 to the end and the last five go.
        if (text.size() > kept && text.startsWith(m_model.reviseDraft())) {
            // Cut at the limit: what was typed or pasted past it has no lasting effect. The
            // tail goes from the document itself, so the caret stays where it can.
            QTextCursor tail(m_instruction->editor()->document());
            tail.setPosition(int(kept));
            tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            // If this removal is reported as a further edit, the inner guard puts m_editing back
            // to true, not false, so the outer handler stays covered until it ends.
            tail.removeSelectedText();
        }
    });
    connect(m_undo, &QAbstractButton::clicked, this, [this] { m_model.undoRevision(); });
    connect(m_apply, &QAbstractButton::clicked, this, &WorkerAiEditBar::apply);
    // Qt tells the main Return key from the keypad's Enter, so each needs a shortcut of its own.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        // Works wherever the focus is in the window, not only in the instruction.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &WorkerAiEditBar::apply);
    }
    // Fills the labels and the picker, which were made empty above.
    sync();
}

// Defined here because the header only declares CardButton, and turning it into its base class
// needs the full type.
QAbstractButton* WorkerAiEditBar::undoButton() const
{
    return m_undo;
}

void WorkerAiEditBar::apply()
{
    if (!canApply(m_model))
        return;
    // The revision is the model's: the bar starts it and keeps nothing of it.
    auto revising = m_model.reviseWithAI();
}

void WorkerAiEditBar::focusInstruction()
{
    m_instruction->editor()->setFocus(Qt::OtherFocusReason);
}

void WorkerAiEditBar::sync()
{
    const QList<WorkerStepDraft>& steps = m_model.steps();
    const std::optional<qsizetype> target = m_model.revisionStepIndex();
    // The choices are made again only when a step's label changed, so an open list stays.
    const QStringList choices = targetChoices(steps);
    if (choices != m_choices) {
        // Clearing and refilling moves the current entry; the block keeps those passing changes
        // from being heard.
        const QSignalBlocker blocking(m_target);
        m_target->clear();
        m_target->addItems(choices);
        m_choices = choices;
    }
    // Has to follow the refill, which leaves the first entry current. A target of index 2 selects
    // entry 3, no target selects entry 0.
    const int selected = target ? int(*target + 1) : 0;
    if (m_target->currentIndex() != selected) {
        const QSignalBlocker blocking(m_target);
        m_target->setCurrentIndex(selected);
    }
    m_description->setText(description(target, steps));
    m_instruction->editor()->setPlaceholderText(placeholder(target.has_value()));
    if (!m_editing)
        m_instruction->setText(m_model.reviseDraft());
    // The instruction cannot be changed while the model is at work.
    m_instruction->setEnabled(!m_model.isBusy());
    m_undo->setVisible(m_model.canUndoRevision());
    m_counter->setText(counter(m_model.reviseDraft()));
    m_apply->setEnabled(canApply(m_model));
}

void WorkerAiEditBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Inset by half a point so that the 1-point outline lies inside the widget.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
    painter.fillPath(card, Theme::elev.on(this));
    QColor outline = Theme::accent.on(this);
    outline.setAlphaF(0.35f);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(card);
}
