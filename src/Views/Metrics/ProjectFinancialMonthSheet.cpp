/*
 * Lays out the form for one month and keeps it in step with its model, which holds the drafts, the
 * error and the busy state. Edits go from a field to the model through textEdited; the model's
 * changed signal comes back through sync(), which writes the state into the widgets. Saving is
 * started here but ends in the model: its finished signal accepts the dialog, while an error
 * leaves it open with the message shown. The destructor releases the model rather than deleting
 * it.
 */
#include "Views/Metrics/ProjectFinancialMonthSheet.h"

#include "ViewModels/Metrics/ProjectFinancialMonthModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The layout takes ownership of the field, and the returned box has no parent until it is added to
// a layout itself.
QWidget* captioned(const QString& caption, QWidget* field)
{
    auto* box = new QWidget;
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(new ThemedLabel(caption, AppFonts::mono(9.5), Theme::textFaint));
    stack->addWidget(field);
    return box;
}

QLineEdit* monoField(const QString& placeholder)
{
    auto* field = new QLineEdit;
    field->setFont(AppFonts::mono(12));
    field->setPlaceholderText(placeholder);
    return field;
}

} // namespace

ProjectFinancialMonthSheet::ProjectFinancialMonthSheet(ProjectFinancialMonthModel* model, QWidget* parent)
    : ThemedDialog(parent), m_model(model)
{
    setModal(true);
    setWindowTitle(model->title());
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(16, 14, 16, 10);
    header->setSpacing(2);
    m_title = new ThemedLabel(model->title(), AppFonts::inter(14.5, QFont::DemiBold), Theme::textPrimary);
    header->addWidget(m_title);
    header->addWidget(new ThemedLabel(model->currencyLine(), AppFonts::mono(10), Theme::textFaint));
    column->addLayout(header);
    column->addWidget(new OrvDivider(this));

    // The sheet's size is fixed, so the form has to scroll once the optional group is unfolded. A
    // resizable form follows the viewport's width, which lets the long labels wrap instead of
    // running off the side.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* form = new QWidget;
    form->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(form);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(10);
    m_month = monoField(QStringLiteral("2026-08"));
    m_month->setAccessibleName(QStringLiteral("Month"));
    stack->addWidget(captioned(QStringLiteral("Month"), m_month));
    for (const QString& key : ProjectFinancialMonthModel::coreKeys())
        stack->addWidget(figure(key));
    m_extendedToggle = new CardButton(QString(), CardButton::Look::borderless, Theme::link);
    m_extendedToggle->setFont(AppFonts::inter(11.5, QFont::Medium));
    stack->addWidget(m_extendedToggle, 0, Qt::AlignLeft);
    m_extended = new QWidget;
    auto* extended = new QVBoxLayout(m_extended);
    extended->setContentsMargins(0, 8, 0, 0);
    extended->setSpacing(10);
    for (const QString& key : ProjectFinancialMonthModel::extendedKeys())
        extended->addWidget(figure(key));
    stack->addWidget(m_extended);
    m_error = new ThemedLabel({}, AppFonts::inter(11.5), Theme::danger);
    m_error->setWordWrap(true);
    stack->addWidget(m_error);
    auto* note = new ThemedLabel(ProjectFinancialMonthModel::note, AppFonts::inter(10.5), Theme::textFaint);
    note->setWordWrap(true);
    stack->addWidget(note);
    stack->addStretch(1);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 11, 16, 11);
    footer->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    // Buttons in a dialog are auto-default and would take Return when focused; turning that off
    // here keeps "Save month" the default.
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(QStringLiteral("Save month"));
    m_save->setDefault(true);
    footer->addWidget(m_cancel);
    footer->addWidget(m_save);
    column->addLayout(footer);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The sheet stays open while the save runs: sync() shows the busy state, and only finished
    // closes it.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_model)
            auto saving = m_model->save();
    });
    connect(m_month, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setMonthDraft(text);
    });
    connect(m_extendedToggle, &CardButton::clicked, this, [this] {
        if (m_model)
            m_model->setShowExtended(!m_model->showExtended());
    });
    // Connected after the widgets exist, because sync() writes to them without checking for null.
    connect(model, &ProjectFinancialMonthModel::changed, this, &ProjectFinancialMonthSheet::sync);
    connect(model, &ProjectFinancialMonthModel::finished, this, &QDialog::accept);
    // The toggle and the error line were made without text; this first pass fills them and folds
    // or unfolds the optional group.
    sync();
    retheme();
}

ProjectFinancialMonthSheet::~ProjectFinancialMonthSheet()
{
    if (m_model) {
        // Cut the signals first, so that nothing release() sets off can reach a sheet that is
        // being destroyed.
        disconnect(m_model, nullptr, this, nullptr);
        m_model->release();
    }
}

// Call it once per key: m_fields holds one field for each, and a second call would replace the
// entry that sync() writes to.
QWidget* ProjectFinancialMonthSheet::figure(const QString& key)
{
    QLineEdit* field = monoField(QStringLiteral("\u2014"));
    field->setAccessibleName(ProjectFinancialMonthModel::caption(key));
    m_fields.insert(key, field);
    // The key is captured by value because the handler outlives the loop variable it came from.
    connect(field, &QLineEdit::textEdited, this, [this, key](const QString& text) {
        if (m_model)
            m_model->setField(key, text);
    });
    return captioned(ProjectFinancialMonthModel::caption(key), field);
}

void ProjectFinancialMonthSheet::sync()
{
    if (!m_model)
        return;
    // setText() moves the cursor to the end, so a field that already agrees is left alone. Typing
    // 5 in front of 00 makes 500 in both field and draft, and the cursor stays after the 5.
    // setText() does not emit textEdited, so this write does not return to the model.
    if (m_month->text() != m_model->monthDraft())
        m_month->setText(m_model->monthDraft());
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        if (it.value()->text() != m_model->field(it.key()))
            it.value()->setText(m_model->field(it.key()));
    const bool open = m_model->showExtended();
    m_extendedToggle->setSymbol(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    m_extendedToggle->setText(QStringLiteral("Unit economics (optional)"));
    m_extended->setVisible(open);
    m_error->setText(m_model->error());
    m_error->setVisible(!m_model->error().isEmpty());
    m_save->setText(m_model->busy() ? QStringLiteral("Saving\u2026") : QStringLiteral("Save month"));
    // Disabling the default button blocks Return as well as the mouse, so a second save cannot
    // start from here while one runs.
    m_save->setEnabled(!m_model->busy());
}

void ProjectFinancialMonthSheet::applyTheme()
{
    QPalette look = palette();
    // Only the window colour changes; the other roles keep what the palette already had.
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    setAutoFillBackground(true);
}
