/*
 * Builds the form for a new metric and ties each field to the model in both directions. What the
 * owner types or picks goes straight to the model, and sync() brings the model's values back into
 * the fields. The two directions do not loop, because the handlers listen only to signals that Qt
 * sends for user input. The class connects to no signal of the model, so whoever holds the form
 * calls sync() after the model changes.
 */
#include "Views/Metrics/MetricAddForm.h"

#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A picker that changes only when the owner opens it: the wheel scrolls the project's screen.
class ChoicePicker : public QComboBox {
public:
    explicit ChoicePicker(const QList<ProjectMetricsModel::Choice>& choices)
    {
        setFont(AppFonts::inter(12));
        for (const auto& [label, value] : choices)
            addItem(label, value);
    }

    // Shows the entry that holds `value` without reporting a choice: setCurrentIndex() does not
    // emit activated(), which is what the form listens to. A value not in the list gives index -1,
    // which clears the selection.
    void choose(const QString& value)
    {
        const int index = findData(value);
        if (index != currentIndex())
            setCurrentIndex(index);
    }

protected:
    // An ignored wheel event goes on to the parent widget, so the page scrolls and the value stays
    // as it was.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

FieldBox* boxed(QLineEdit* field)
{
    auto* box = new FieldBox(field, QMargins(7, 4, 7, 4), 6, Theme::elev, Theme::border);
    box->setFocusOutline(Theme::accent);
    return box;
}

// A picker with its title before it, the two `width` points wide together.
QWidget* titled(const QString& title, QComboBox* picker, int width)
{
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(new ThemedLabel(title, AppFonts::inter(11.5), Theme::textSecondary));
    // The picker takes what the title leaves: at a width of 170, a title 30 wide and the spacing
    // of 6 leave it 134.
    line->addWidget(picker, 1);
    box->setFixedWidth(width);
    return box;
}

} // namespace

MetricAddForm::MetricAddForm(ProjectMetricsModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);

    m_label = new ThemedLineEdit(labelPlaceholder, AppFonts::inter(12));
    m_label->setAccessibleName(QStringLiteral("What are you measuring?"));
    column->addWidget(boxed(m_label));

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* unit = new ChoicePicker(ProjectMetricsModel::unitChoices());
    m_unit = unit;
    line->addWidget(titled(QStringLiteral("Unit"), unit, 170));
    auto* direction = new ChoicePicker(ProjectMetricsModel::directionChoices());
    m_direction = direction;
    line->addWidget(titled(QStringLiteral("Better when"), direction, 190));
    m_target = new ThemedLineEdit(targetPlaceholder, AppFonts::inter(12));
    m_target->setAccessibleName(QStringLiteral("Target"));
    FieldBox* targetBox = boxed(m_target);
    targetBox->setFixedWidth(140);
    line->addWidget(targetBox);
    line->addStretch(1);
    m_add = new CardButton(QStringLiteral("Add"), CardButton::Look::prominent, Theme::accent);
    line->addWidget(m_add);
    column->addLayout(line);

    // textEdited() fires for typing but not for setText(), so a text that sync() puts in is not
    // sent back to the model as if the owner had typed it.
    connect(m_label, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setNewLabel(text);
    });
    connect(m_target, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setNewTarget(text);
    });
    // activated() likewise reports only a choice made by the user. The model gets the value stored
    // with the item, not the label shown.
    connect(m_unit, &QComboBox::activated, this, [this](int index) {
        if (m_model && index >= 0)
            m_model->setNewUnit(m_unit->itemData(index).toString());
    });
    connect(m_direction, &QComboBox::activated, this, [this](int index) {
        if (m_model && index >= 0)
            m_model->setNewDirection(m_direction->itemData(index).toString());
    });
    connect(m_add, &CardButton::clicked, this, [this] {
        if (m_model)
            auto adding = m_model->createMetric();
    });
    // Maximum keeps the form from growing taller than its size hint when the page has height to
    // spare.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    sync();
}

// Copies the model's fields into the widgets and enables "Add" as the model allows. Without a
// model the form keeps what it shows.
void MetricAddForm::sync()
{
    if (!m_model)
        return;
    // setText() moves the cursor to the end, so it is called only when the texts differ. Otherwise
    // a sync() after each key would throw the cursor out of the middle of a word being edited.
    if (m_label->text() != m_model->newLabel())
        m_label->setText(m_model->newLabel());
    if (m_target->text() != m_model->newTarget())
        m_target->setText(m_model->newTarget());
    // The cast holds because the constructor puts a ChoicePicker into both members, which are
    // typed as plain QComboBox.
    static_cast<ChoicePicker*>(m_unit)->choose(m_model->newUnit());
    static_cast<ChoicePicker*>(m_direction)->choose(m_model->newDirection());
    m_add->setEnabled(m_model->canAddMetric());
}

void MetricAddForm::paintEvent(QPaintEvent*)
{
    // The surface, rounded at 10, without an outline.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(shape, Theme::surface.on(this));
}
