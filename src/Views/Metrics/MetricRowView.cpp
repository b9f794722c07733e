/*
 * Builds one metric's row from a copy of its data and, for an editable metric, a form below it for
 * entering a value. Clicks and typing go to the model under the row's id, and sync() reads back
 * whether this row's form is open, its draft and the busy state. The figures are set only at
 * construction, so new data needs a new widget, while sync() covers the buttons and the form.
 * Labels for absent data are not created and their pointers stay null.
 */
#include "Views/Metrics/MetricRowView.h"

#include "Models/Metrics/ProjectMetricFormat.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Metrics/MetricOriginBadge.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The value form's box: filled with the surface and outlined softly, radius 8.
class FormBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 8); }
};

ThemedLabel* label(const QString& text, const QFont& font, const ThemeColor& token, bool wraps = false)
{
    auto* shown = new ThemedLabel(text, font, token);
    shown->setWordWrap(wraps);
    return shown;
}

} // namespace

MetricRowView::MetricRowView(ProjectMetricsModel* model, ProjectMetricRow row, QString currency, QWidget* parent)
    : QWidget(parent), m_model(model), m_row(std::move(row))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(6);

    // The label and definition; the value, its change and the target.
    auto* top = new QHBoxLayout;
    top->setSpacing(9);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(label(m_row.label, AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary, true));
    if (!m_row.definition.isEmpty())
        names->addWidget(label(m_row.definition, AppFonts::inter(10.5), Theme::textFaint, true));
    top->addLayout(names, 1);
    top->addSpacing(8);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(2);
    // The value label is made even without a value; formattedValue() supplies the text for that
    // case too, and the fainter colour sets it apart.
    m_value = label(m_row.formattedValue(currency), AppFonts::mono(13, QFont::DemiBold),
                    m_row.hasValue() ? Theme::textPrimary : Theme::textFaint);
    figures->addWidget(m_value, 0, Qt::AlignRight);
    if (const std::optional<QString> delta = m_row.deltaLine()) {
        m_delta = label(*delta, AppFonts::mono(10), Theme::textSecondary);
        figures->addWidget(m_delta, 0, Qt::AlignRight);
    }
    if (m_row.target) {
        // Green needs targetMet to be true; any other state of it leaves the target faint.
        m_target = label(QStringLiteral("target ") + ProjectMetricFormat::decimal(*m_row.target), AppFonts::mono(9.5),
                         m_row.targetMet == true ? Theme::success : Theme::textFaint);
        figures->addWidget(m_target, 0, Qt::AlignRight);
    }
    figures->addStretch(1);
    top->addLayout(figures);
    column->addLayout(top);

    // Where the value comes from or what is missing, and the row's actions.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    if (const QString origin = m_row.originBadge(); !origin.isEmpty()) {
        // A value from the owner gets the warning colour, and every other origin that has a badge
        // gets the success colour.
        m_badge = new MetricOriginBadge(origin, m_row.valueOrigin == QLatin1String("owner") ? Theme::warning : Theme::success);
        actions->addWidget(m_badge);
    }
    if (const std::optional<QString> missing = m_row.missingLine()) {
        m_missing = label(*missing, AppFonts::inter(10.5), Theme::textFaint, true);
        actions->addWidget(m_missing, 1);
    }
    // Exactly one item takes the spare width: the missing line if there is one, otherwise this
    // stretch. Either way the buttons end up at the right edge.
    actions->addStretch(m_missing ? 0 : 1);
    actions->addSpacing(4);
    // "Record value" and the form below depend on the same flag, so m_record is set whenever
    // m_form is. sync() relies on this when it checks m_form alone.
    if (m_row.editable) {
        m_record = new CardButton(QStringLiteral("Record value"), CardButton::Look::borderless, Theme::accent);
        // The click only asks the model to open or close the form; the form itself appears or goes
        // in the next sync().
        connect(m_record, &CardButton::clicked, this, [this] {
            if (m_model)
                m_model->toggleValueForm(m_row.id);
        });
        actions->addWidget(m_record);
    }
    m_pin = new CardButton(m_row.pinnedRank ? QStringLiteral("Unpin") : QStringLiteral("Pin"), CardButton::Look::borderless,
                           Theme::accent);
    connect(m_pin, &CardButton::clicked, this, [this] {
        if (m_model)
            auto pinning = m_model->togglePin(m_row);
    });
    actions->addWidget(m_pin);
    column->addLayout(actions);

    if (m_row.editable) {
        m_form = buildForm(currency);
        column->addWidget(m_form);
    }
    // Sets the form's visibility at once, so a row whose form is not the open one starts with it
    // hidden.
    sync();
}

// Makes the form and sets m_field, m_unit and m_save along the way. It is returned without a
// parent, and the constructor's layout takes it in.
QWidget* MetricRowView::buildForm(const QString& currency)
{
    auto* form = new FormBox;
    auto* line = new QHBoxLayout(form);
    line->setContentsMargins(9, 9, 9, 9);
    line->setSpacing(8);
    auto* field = new ThemedLineEdit(QStringLiteral("Current value"), AppFonts::inter(12));
    m_field = field;
    auto* box = new FieldBox(field, QMargins(7, 4, 7, 4), 6, Theme::elev, Theme::border);
    box->setFocusOutline(Theme::accent);
    box->setFixedWidth(150);
    line->addWidget(box);
    // For the unit "currency" the currency passed in is shown in place of that word; any other
    // unit is shown as it stands.
    m_unit = label(m_row.unit == QLatin1String("currency") ? currency : m_row.unit, AppFonts::inter(10.5), Theme::textFaint);
    line->addWidget(m_unit);
    line->addStretch(1);
    m_save = new CardButton(QStringLiteral("Save"), CardButton::Look::prominent, Theme::accent);
    line->addWidget(m_save);
    // Each edit is stored in the model as this row's draft, so hiding the form loses nothing.
    // textEdited() stays silent for the setText() in sync(), which keeps the two from feeding each
    // other.
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setDraft(m_row.id, text);
    });
    connect(m_save, &CardButton::clicked, this, [this] {
        if (m_model)
            auto recording = m_model->recordValue(m_row);
    });
    return form;
}

// Follows the model's state without touching the figures. A row that is not editable stops after
// the pin button, as it has none of the form's widgets.
void MetricRowView::sync()
{
    if (!m_model)
        return;
    const bool busy = m_model->isBusy();
    // True only while the operation under way carries this row's id, whereas `busy` covers any
    // operation. If another metric is being saved, "Pin" is disabled here but the button below
    // does not read "Saving…".
    const bool saving = m_model->busyId() == m_row.id;
    m_pin->setEnabled(!busy);
    if (!m_form)
        return;
    // The model holds a single open id, so opening another row's form closes this one at its next
    // sync().
    const bool open = m_model->openValueId() == m_row.id;
    m_record->setText(open ? QStringLiteral("Cancel") : QStringLiteral("Record value"));
    m_form->setVisible(open);
    const QString draft = m_model->draft(m_row.id);
    // Set only when different, because setText() would move the cursor to the end during typing.
    if (m_field->text() != draft)
        m_field->setText(draft);
    m_save->setText(saving ? QStringLiteral("Saving\u2026") : QStringLiteral("Save"));
    // An empty draft cannot be saved, and neither can a second value while this row's first is
    // still being saved.
    m_save->setEnabled(!saving && !draft.isEmpty());
}
