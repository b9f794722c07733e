/*
 * Lets the user reword, drop and add steps of a plan, with the model holding the edits and the
 * widgets showing them. Typing and drop clicks go straight to the model, and its changed signal
 * runs sync, which brings the widgets in line. Rows are rebuilt only when the model's stages
 * change; otherwise the same fields are restyled in place. Saving runs in the model: its saved
 * signal accepts the dialog, while an error text appears below the fields with the sheet still
 * open.
 */
#include "Views/Goals/GoalPlanOutlineSheet.h"

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr QSize sheetSize{480, 520};

QFont capsFont()
{
    return AppFonts::mono(9, QFont::Bold);
}

// A borderless field on the row's card; the placeholder's colour comes from the palette.
QString fieldStyle(const QColor& text)
{
    return QStringLiteral("QLineEdit{background:transparent;border:none;padding:0;color:%1;}").arg(text.name());
}

} // namespace

GoalPlanOutlineSheet::GoalPlanOutlineSheet(GoalPlanOutlineModel* model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the sheet
    setWindowTitle(QStringLiteral("The path to this goal"));
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(16, 14, 16, 10);
    header->setSpacing(2);
    header->addWidget(new ThemedLabel(QStringLiteral("The path to this goal"), AppFonts::inter(14.5, QFont::DemiBold),
                                      Theme::textPrimary));
    header->addWidget(new ThemedLabel(QStringLiteral("Reword a step, drop one, or add your own."), AppFonts::inter(11),
                                      Theme::textFaint));
    column->addLayout(header);
    column->addWidget(new OrvDivider);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pathScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the rows' width the same whether or not they overflow the
    // fixed-size sheet.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(10);

    m_rowLayout = new QVBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(10);
    body->addLayout(m_rowLayout);

    m_lockedBox = new QWidget;
    m_lockedLayout = new QVBoxLayout(m_lockedBox);
    m_lockedLayout->setContentsMargins(0, 4, 0, 0);
    m_lockedLayout->setSpacing(10);
    m_lockedCaption = new ThemedLabel(QStringLiteral("ALREADY IN FLIGHT"), capsFont(), Theme::textFaint);
    m_lockedLayout->addWidget(m_lockedCaption);
    body->addWidget(m_lockedBox);

    auto* add = new QVBoxLayout;
    add->setContentsMargins(0, 4, 0, 0);
    add->setSpacing(4);
    add->addWidget(new ThemedLabel(QStringLiteral("ADD A STEP"), capsFont(), Theme::textFaint));
    m_newStep = new QLineEdit;
    m_newStep->setObjectName(QStringLiteral("newStep"));
    m_newStep->setFont(AppFonts::inter(12));
    m_newStep->setPlaceholderText(QStringLiteral("What else has to happen?"));
    add->addWidget(m_newStep);
    body->addLayout(add);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    m_error->setObjectName(QStringLiteral("pathError"));
    m_error->setWordWrap(true);
    body->addWidget(m_error);
    body->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    column->addWidget(new OrvDivider);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 11, 16, 11);
    footer->setSpacing(10);
    footer->addStretch(1);
    m_cancel = new OrvOutlineButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("pathCancel"));
    // Without this, Cancel would become the default button when focused, and Return would cancel
    // instead of save.
    m_cancel->setAutoDefault(false);
    footer->addWidget(m_cancel);
    m_save = new OrvPrimaryButton(QStringLiteral("Save the path"));
    m_save->setObjectName(QStringLiteral("pathSave"));
    m_save->setDefault(true);
    footer->addWidget(m_save);
    column->addLayout(footer);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, m_model, [this] { auto saving = m_model->save(); });
    // textEdited fires for the user's typing only, so the setText in sync is not sent back to the
    // model.
    connect(m_newStep, &QLineEdit::textEdited, m_model, &GoalPlanOutlineModel::setNewTitle);
    // Submitting the new step's field has no action of its own: Return is the sheet's save.
    connect(m_model, &GoalPlanOutlineModel::changed, this, &GoalPlanOutlineSheet::sync);
    connect(m_model, &GoalPlanOutlineModel::saved, this, &QDialog::accept);

    // Only applyColors styles the new step's field, so it has to run once here; the rows do not
    // exist yet and get their style from sync.
    applyColors();
    sync();
}

QAbstractButton* GoalPlanOutlineSheet::cancelButton() const
{
    return m_cancel;
}

QLineEdit* GoalPlanOutlineSheet::titleField(const QString& key) const
{
    // A key with no row gives the field of a default-constructed Row, and the lookup adds nothing
    // to m_rows.
    return m_rows.value(key).field;
}

SymbolButton* GoalPlanOutlineSheet::dropButton(const QString& key) const
{
    return m_rows.value(key).drop;
}

// Builds one step's card without a parent; rebuildRows adds it to the layout, which gives it one.
// The field's text is left for sync to fill, and the font, colours, symbol and tooltip for
// styleRow.
GoalPlanOutlineSheet::Row GoalPlanOutlineSheet::makeRow(const GoalPlanStage& stage)
{
    auto* card = new ChatCardFrame;
    card->setObjectName(QStringLiteral("pathStep"));
    card->setShape(8);
    card->setFill(Theme::surface);
    card->setOutline(Theme::borderSoft);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(8);
    auto* drop = new SymbolButton(QStringLiteral("circle"), 12, QSize(18, 18));
    drop->setObjectName(QStringLiteral("dropStep"));
    row->addWidget(drop, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("stepTitle"));
    field->setFrame(false);
    // The stage's own title is the placeholder, so it comes into view whenever the field is empty.
    field->setPlaceholderText(stage.title);
    text->addWidget(field);
    if (!stage.why.isEmpty()) {
        auto* why = new ClampedLabel(stage.why, AppFonts::inter(10.5), Theme::textFaint, 2);
        why->setObjectName(QStringLiteral("stepWhy"));
        text->addWidget(why);
    }
    row->addLayout(text, 1);

    // The handlers outlive the stage passed in, so they keep a copy of its key and address the
    // model by that.
    const QString key = stage.key;
    connect(drop, &QAbstractButton::clicked, m_model, [this, key] { m_model->toggleDropped(key); });
    connect(field, &QLineEdit::textEdited, m_model, [this, key](const QString& typed) { m_model->setTypedTitle(key, typed); });
    return {card, field, drop};
}

void GoalPlanOutlineSheet::rebuildRows()
{
    // Deleting a card also deletes the field and button inside it and takes it out of m_rowLayout.
    // The pointers in m_rows dangle from then on, hence the clear straight after.
    for (const Row& row : std::as_const(m_rows))
        delete row.card;
    m_rows.clear();
    for (const GoalPlanStage& stage : m_model->editable()) {
        const Row row = makeRow(stage);
        m_rowLayout->addWidget(row.card);
        // Keys must be unique among the editable stages: a second row under the same key would
        // replace the first here, and the next rebuild would leave the first card behind.
        m_rows.insert(stage.key, row);
    }
    // Only the lines go, as the caption stays first in m_lockedLayout. qDeleteAll does not empty
    // the list itself.
    qDeleteAll(m_lockedLines);
    m_lockedLines.clear();
    for (const GoalPlanStage& stage : m_model->locked()) {
        auto* line = new ThemedLabel(QStringLiteral("· ") + stage.title, AppFonts::inter(11.5), Theme::textFaint);
        line->setObjectName(QStringLiteral("lockedStep"));
        line->setWordWrap(true);
        m_lockedLayout->addWidget(line);
        m_lockedLines.append(line);
    }
}

// Called from sync and again after a palette change, because the style sheet holds a fixed colour
// that does not follow the theme. A dropped step gets the slashed circle in the danger colour,
// struck-out faint text and a tooltip offering to bring it back. Each of these is set for the
// other case too, so bringing a step back restores its look.
void GoalPlanOutlineSheet::styleRow(const QString& key, const Row& row)
{
    const bool dropped = m_model->isDropped(key);
    row.drop->setSymbol(dropped ? QStringLiteral("circle.slash") : QStringLiteral("circle"));
    row.drop->setColor(dropped ? Theme::danger : Theme::textFaint);
    PlainToolTip::set(*row.drop, dropped ? QStringLiteral("Bring this step back") : QStringLiteral("Drop this step"));
    QFont font = AppFonts::inter(12.5);
    font.setStrikeOut(dropped);
    row.field->setFont(font);
    const QColor text = (dropped ? Theme::textFaint : Theme::textPrimary).on(this);
    row.field->setStyleSheet(fieldStyle(text));
    QPalette palette = row.field->palette();
    palette.setColor(QPalette::PlaceholderText, Theme::textFaint.on(this));
    row.field->setPalette(palette);
}

void GoalPlanOutlineSheet::sync()
{
    // m_shownStages records what the rows were built from. A change that leaves the stages equal
    // skips the rebuild, so the field being typed in is not deleted and keeps its focus.
    if (m_model->stages() != m_shownStages) {
        rebuildRows();
        m_shownStages = m_model->stages();
    }
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        const QString typed = m_model->typedTitle(it.key());
        // setText moves the cursor to the end and clears the undo history, so a field that already
        // matches is left alone.
        if (it->field->text() != typed)
            it->field->setText(typed);
        styleRow(it.key(), *it);
    }
    m_lockedBox->setVisible(!m_lockedLines.isEmpty());
    if (m_newStep->text() != m_model->newTitle())
        m_newStep->setText(m_model->newTitle());
    m_error->setText(m_model->errorText());
    m_error->setVisible(!m_model->errorText().isEmpty());
    m_save->setText(m_model->busy() ? QStringLiteral("Saving…") : QStringLiteral("Save the path"));
    // With the default button disabled while busy, neither a click nor Return starts a second
    // save; Cancel stays usable.
    m_save->setEnabled(!m_model->busy());
}

void GoalPlanOutlineSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::bg.on(this));
}

void GoalPlanOutlineSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // applyColors sets palettes on child widgets only, so it does not cause another PaletteChange
    // for the sheet itself.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void GoalPlanOutlineSheet::applyColors()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        styleRow(it.key(), *it);
    m_newStep->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;"
                                            "border-radius:6px;padding:4px 7px;}")
                                 .arg(Theme::surface.on(this).name(), Theme::textPrimary.on(this).name(),
                                      Theme::border.on(this).name()));
    QPalette palette = m_newStep->palette();
    palette.setColor(QPalette::PlaceholderText, Theme::textFaint.on(this));
    m_newStep->setPalette(palette);
}
