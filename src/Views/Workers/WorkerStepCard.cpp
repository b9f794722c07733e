/*
 * Builds the card of one pipeline step, holding the fields of all step types at once and showing
 * those of the current type. present() sets the card's position and fills it from a step; edits
 * and button presses then act on the model at that position. Text edits go through write(), which
 * replaces the whole step with a copy that differs in one field. The position is only as fresh as
 * the last present(), so the card has to be presented again whenever steps are added, moved or
 * removed.
 */
#include "Views/Workers/WorkerStepCard.h"

#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Workers/WorkerTextEditor.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A square icon control on a small surface tile; drawn at 35 % while it does not react.
class StepControl : public SymbolButton {
public:
    StepControl(const QString& symbol, bool danger)
        : SymbolButton(symbol, 10, QSize(24, 24))
        , m_danger(danger)
    {
        setColor(danger ? Theme::danger : Theme::textSecondary);
        setCursor(Qt::PointingHandCursor);
        // Comes after m_danger is set, since the opacity depends on it.
        applyOpacity();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before the base class paints, because a widget can
            // have only one active painter at a time.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setOpacity(isEnabled() ? 1.0 : disabledOpacity);
            QPainterPath tile;
            tile.addRoundedRect(QRectF(rect()), 7, 7);
            painter.fillPath(tile, Theme::surface.on(this));
        }
        SymbolButton::paintEvent(event);
    }
    void changeEvent(QEvent* event) override
    {
        SymbolButton::changeEvent(event);
        // The opacity is worked out from the enabled state, so it has to be set again when that
        // changes.
        if (event->type() == QEvent::EnabledChange)
            applyOpacity();
    }

private:
    static constexpr qreal disabledOpacity = 0.35;
    // The symbol button draws a disabled symbol at 40 % of its opacity.
    static constexpr qreal buttonDisabledFactor = 0.4;

    void applyOpacity()
    {
        const qreal tint = m_danger ? 0.85 : 1.0;
        // Dividing by the button's own factor cancels the dimming it adds later. A plain symbol is
        // given 0.35 / 0.4 = 0.875, and 0.875 * 0.4 is the wanted 0.35. A danger symbol starts
        // from 0.85 and ends near 0.30.
        setSymbolOpacity(isEnabled() ? tint : tint * disabledOpacity / buttonDisabledFactor);
    }

    bool m_danger = false;
};

// "Edit with AI": the wand and the words in the accent on a small tile.
class AiEditButton : public QAbstractButton {
public:
    AiEditButton()
    {
        setText(QStringLiteral("Edit with AI"));
        setFont(AppFonts::inter(10.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // From the left: padding 8, wand 12, gap 4, the words, padding 8. The height is at least
        // 22, so the wand keeps 5 pixels above and below even with a small font.
        return {8 + 12 + 4 + metrics.horizontalAdvance(text()) + 8, std::max(metrics.height(), 12) + 10};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 7, 7);
        painter.fillPath(tile, Theme::infoSurface.on(this));
        const QColor accent = Theme::accent.on(this);
        Symbols::paint(painter, QRectF(8, (height() - 12) / 2.0, 12, 12), u"wand.and.stars", accent);
        painter.setPen(accent);
        painter.setFont(font());
        // The words start at 24, the sum of padding, wand and gap in sizeHint(), so the two have
        // to change together.
        painter.drawText(QRect(8 + 12 + 4, 0, width() - 24, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// The field is made without a parent; the layout it is added to gives it one.
QLineEdit* monoField(const QString& name, const QString& placeholder)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setFont(AppFonts::mono(11.5));
    field->setPlaceholderText(placeholder);
    return field;
}

} // namespace

// Built on the first call and shared by all cards. The order matters: it fixes the combo box's
// indexes, and the first entry is what present() falls back to for a type not listed.
const QList<std::pair<QString, QString>>& WorkerStepCard::typeChoices()
{
    static const QList<std::pair<QString, QString>> choices{{QStringLiteral("LLM"), QStringLiteral("llm")},
                                                            {QStringLiteral("Browser"), QStringLiteral("browse")},
                                                            {QStringLiteral("Tool"), QStringLiteral("tool")}};
    return choices;
}

// The first step cannot go up, the last cannot go down, and a lone step cannot be deleted. Index 0
// of 3 gives down and delete, index 2 of 3 gives up and delete, and index 0 of 1 gives none.
WorkerStepCard::Controls WorkerStepCard::controlsFor(qsizetype index, qsizetype count)
{
    return Controls{index > 0, index < count - 1, count >= 2};
}

WorkerStepCard::WorkerStepCard(WorkerBuilderModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(13, 13, 13, 13);
    column->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_number = new ThemedLabel(QString(), AppFonts::inter(12, QFont::DemiBold), Theme::accent);
    m_number->setObjectName(QStringLiteral("stepNumber"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setFixedSize(26, 26);
    // paintEvent() draws the number's tile on the card beneath the label, so a filled label would
    // cover it.
    m_number->setAutoFillBackground(false);
    header->addWidget(m_number);
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("stepType"));
    m_type->setFixedWidth(100);
    // The type travels as item data, so the model is given "browse" while the user reads
    // "Browser".
    for (const auto& [label, type] : typeChoices())
        m_type->addItem(label, type);
    header->addWidget(m_type);
    // Borderless and unfilled: the name reads as the card's title.
    m_name = new ThemedLineEdit(QStringLiteral("Step name"), AppFonts::inter(13, QFont::DemiBold));
    m_name->setObjectName(QStringLiteral("stepName"));
    header->addWidget(m_name, 1);
    header->addSpacing(6);
    m_aiEdit = new AiEditButton;
    m_aiEdit->setObjectName(QStringLiteral("stepAiEdit"));
    header->addWidget(m_aiEdit);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(2);
    m_up = new StepControl(QStringLiteral("chevron.up"), false);
    m_up->setObjectName(QStringLiteral("stepUp"));
    PlainToolTip::set(*m_up, QStringLiteral("Move step up"));
    m_down = new StepControl(QStringLiteral("chevron.down"), false);
    m_down->setObjectName(QStringLiteral("stepDown"));
    PlainToolTip::set(*m_down, QStringLiteral("Move step down"));
    m_delete = new StepControl(QStringLiteral("xmark"), true);
    m_delete->setObjectName(QStringLiteral("stepDelete"));
    PlainToolTip::set(*m_delete, QStringLiteral("Delete step"));
    controls->addWidget(m_up);
    controls->addWidget(m_down);
    controls->addWidget(m_delete);
    header->addLayout(controls);
    column->addLayout(header);

    // The fields of every type are created here once, and present() shows or hides them, so a
    // change of type needs no new widgets or connections.
    m_url = monoField(QStringLiteral("stepUrl"), QStringLiteral("https://news.example.com/feed.rss"));
    column->addWidget(m_url);
    m_instructions = new WorkerTextEditor(64, false, QStringLiteral("What should the worker collect from this source?"));
    m_instructions->setObjectName(QStringLiteral("stepInstructions"));
    column->addWidget(m_instructions);
    m_tool = monoField(QStringLiteral("stepTool"), QStringLiteral("tool_id"));
    column->addWidget(m_tool);
    m_args = new WorkerTextEditor(76, true, QStringLiteral("{\"content\":\"{{step_2.output}}\"}"));
    m_args->setObjectName(QStringLiteral("stepArgs"));
    column->addWidget(m_args);
    m_prompt = new WorkerTextEditor(96, true, QStringLiteral("LLM prompt \u2014 use {{step_N.output}} to chain results"));
    m_prompt->setObjectName(QStringLiteral("stepPrompt"));
    column->addWidget(m_prompt);

    // activated fires for a choice made by the user and not for setCurrentIndex(), so present()
    // does not write the type back. The handlers here read m_index when they run, so they follow
    // the card to its latest position.
    connect(m_type, &QComboBox::activated, this,
            [this](int choice) { m_model.setType(m_index, m_type->itemData(choice).toString()); });
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { write(&WorkerStepDraft::name, text); });
    connect(m_url, &QLineEdit::textEdited, this, [this](const QString& text) { write(&WorkerStepDraft::url, text); });
    connect(m_tool, &QLineEdit::textEdited, this, [this](const QString& text) { write(&WorkerStepDraft::toolId, text); });
    connect(m_instructions, &WorkerTextEditor::edited, this,
            [this](const QString& text) { write(&WorkerStepDraft::instructions, text); });
    connect(m_args, &WorkerTextEditor::edited, this, [this](const QString& text) { write(&WorkerStepDraft::argsJSON, text); });
    connect(m_prompt, &WorkerTextEditor::edited, this, [this](const QString& text) { write(&WorkerStepDraft::prompt, text); });
    connect(m_aiEdit, &QAbstractButton::clicked, this, [this] {
        // The target is set before the signal goes out, so whoever receives it finds the model
        // already pointing at this step.
        m_model.selectRevisionStep(m_index);
        Q_EMIT aiEditRequested(m_index);
    });
    connect(m_up, &QAbstractButton::clicked, this, [this] { m_model.move(m_index, true); });
    connect(m_down, &QAbstractButton::clicked, this, [this] { m_model.move(m_index, false); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { m_model.remove(m_index); });
}

// The member pointer names the text field to change, which lets one method serve all six text
// inputs of the card.
void WorkerStepCard::write(QString WorkerStepDraft::* field, const QString& text)
{
    if (m_index < 0 || m_index >= m_model.steps().size())
        return; // the list changed under the card: the write has no step to go to
    // A copy is changed and handed back through setStep(), so the step's other fields and its id
    // keep the values the model holds now.
    WorkerStepDraft step = m_model.steps().at(m_index);
    step.*field = text;
    m_model.setStep(m_index, step);
}

void WorkerStepCard::present(qsizetype index, const WorkerStepDraft& step, qsizetype count)
{
    // Set before the fields are filled, so that a handler running from here on uses the new
    // position.
    m_index = index;
    m_number->setText(QString::number(index + 1));
    // The distance from the start is the index of the match, 2 for "tool". With no match it equals
    // the list's size, 3, which the next statement turns into 0, the LLM entry.
    const qsizetype choice = std::find_if(typeChoices().cbegin(), typeChoices().cend(),
                                          [&step](const auto& c) { return c.second == step.type; })
        - typeChoices().cbegin();
    m_type->setCurrentIndex(int(choice < typeChoices().size() ? choice : 0));
    PlainToolTip::set(*m_aiEdit, QStringLiteral("Edit only stage %1 with a prompt").arg(index + 1));
    // Typed text comes back through the model on the next showing. It equals the field's text
    // then, so the field is left alone and the cursor stays where the user has it.
    auto fill = [](QLineEdit* field, const QString& text) {
        if (field->text() != text)
            field->setText(text);
    };
    fill(m_name, step.name);
    fill(m_url, step.url);
    fill(m_tool, step.toolId);
    m_instructions->setText(step.instructions);
    m_args->setText(step.argsJSON);
    m_prompt->setText(step.prompt);
    const bool browse = step.type == QLatin1String("browse");
    const bool tool = !browse && step.type == QLatin1String("tool");
    m_url->setVisible(browse);
    m_instructions->setVisible(browse);
    m_tool->setVisible(tool);
    m_args->setVisible(tool);
    // The prompt stands for every type other than the two above, in line with the LLM entry chosen
    // for an unknown type.
    m_prompt->setVisible(!browse && !tool);
    const Controls controls = controlsFor(index, count);
    // Enabling or disabling a control also reaches its changeEvent(), which adjusts the symbol's
    // opacity.
    m_up->setEnabled(controls.up);
    m_down->setEnabled(controls.down);
    m_delete->setEnabled(controls.remove);
}

void WorkerStepCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Moved in by half a pixel so that the 1 pixel border is drawn whole inside the card.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
    painter.fillPath(card, Theme::elev.on(this));
    painter.setPen(QPen(Theme::border.on(this), 1));
    painter.drawPath(card);
    // The number's tile.
    QPainterPath tile;
    // The label is a direct child of the card, so its geometry is already in the coordinates
    // painted here.
    tile.addRoundedRect(QRectF(m_number->geometry()), 8, 8);
    painter.fillPath(tile, Theme::infoSurface.on(this));
}
