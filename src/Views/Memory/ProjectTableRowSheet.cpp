/*
 * Builds a form from the model's columns and keeps it in step with the model in both directions.
 * What the user enters goes straight to the model under the column's cell key, and each `changed`
 * brings values, busy state and error back through sync. Saving and deleting are only requested
 * here; the sheet closes itself when the model emits `finished`. The inputs are matched to the
 * columns by position, so the two lists have to keep the same order.
 */
#include "Views/Memory/ProjectTableRowSheet.h"

#include "Models/Text/ShownText.h"

#include "ViewModels/Memory/ProjectTableRowModel.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using Kind = ProjectTableCell::Kind;

ProjectTableRowSheet::ProjectTableRowSheet(ProjectTableRowModel& model, QWidget* parent)
    : QDialog(parent), m_model(model)
{
    setMinimumSize(minimumWidth, minimumHeight);
    setWindowTitle(ShownText::line(model.title()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    m_title = new ThemedLabel(model.title(), AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("rowSheetTitle"));
    header->addWidget(m_title, 1);
    // A new row has nothing to delete, so `m_delete` stays null and sync has to test it.
    if (!model.isNew()) {
        auto* remove = new CardButton(QStringLiteral("Delete"), CardButton::Look::borderless, Theme::danger);
        remove->setObjectName(QStringLiteral("rowSheetDelete"));
        remove->setSymbol(QStringLiteral("trash"));
        remove->setFont(AppFonts::inter(11.5));
        connect(remove, &QAbstractButton::clicked, this, &ProjectTableRowSheet::confirmDelete);
        m_delete = remove;
        header->addWidget(remove);
    }
    column->addLayout(header);
    column->addWidget(new OrvDivider);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("rowSheetFields"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* fields = new QWidget;
    auto* stack = new QVBoxLayout(fields);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(10);
    for (const ProjectKnowledgeTable::Column& c : model.columns()) {
        // The lambdas below copy the key, because they outlive the loop and its reference to the
        // column.
        const QString key = c.cellKey();
        auto* field = new QVBoxLayout;
        field->setSpacing(3);
        field->addWidget(new ThemedLabel(c.name.toUpper(), AppFonts::mono(8.5, QFont::Bold), Theme::textFaint));
        const Kind kind = ProjectTableCell::kindOf(c.type);
        if (kind == Kind::checkbox) {
            auto* box = new QCheckBox;
            box->setAccessibleName(c.name);
            // `toggled` also fires when code changes the box, which is why sync blocks the signal
            // before setChecked.
            connect(box, &QCheckBox::toggled, this, [this, key](bool on) { m_model.setFlag(key, on); });
            field->addWidget(box);
            m_inputs.append(box);
        } else {
            auto* edit = new QLineEdit;
            edit->setAccessibleName(c.name);
            edit->setFont(AppFonts::inter(12));
            // The "0" is only a hint: clearing a number field hands the model an empty text, not a
            // zero.
            edit->setPlaceholderText(kind == Kind::number ? QStringLiteral("0") : QString());
            // `textEdited` fires for the user's typing but not for setText, so sync can fill the
            // field without writing back to the model.
            connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) { m_model.setValue(key, text); });
            field->addWidget(edit);
            // Exactly one input is appended per column in either branch, which lets sync use one
            // index for both lists.
            m_inputs.append(edit);
        }
        stack->addLayout(field);
    }
    stack->addStretch(1);
    scroll->setWidget(fields);
    column->addWidget(scroll, 1);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    m_error->setObjectName(QStringLiteral("rowSheetError"));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(18, 0, 18, 8);
    column->addWidget(m_error);
    column->addWidget(new OrvDivider);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 16, 16, 16);
    footer->setSpacing(8);
    footer->addStretch(1);
    auto* cancel = new CardButton(QStringLiteral("Cancel"), CardButton::Look::borderless, Theme::textSecondary);
    cancel->setObjectName(QStringLiteral("rowSheetCancel"));
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    m_cancel = cancel;
    footer->addWidget(cancel);
    auto* save = new CardButton(QStringLiteral("Save"), CardButton::Look::prominent, Theme::ink);
    save->setObjectName(QStringLiteral("rowSheetSave"));
    // Does not close the sheet, so after a failure it stays open with its error and the values
    // entered.
    connect(save, &QAbstractButton::clicked, this, [this] { m_model.save(); });
    m_save = save;
    footer->addWidget(save);
    column->addLayout(footer);

    connect(&model, &ProjectTableRowModel::changed, this, &ProjectTableRowSheet::sync);
    connect(&model, &ProjectTableRowModel::finished, this, &QDialog::accept);
    // Puts the model's present values into the inputs, which were created empty.
    sync();
}

void ProjectTableRowSheet::sync()
{
    const auto& columns = m_model.columns();
    for (qsizetype i = 0; i < columns.size() && i < m_inputs.size(); ++i) {
        const QString key = columns.at(i).cellKey();
        // Two columns with one key show one value; writing back what stands changes nothing.
        if (auto* box = qobject_cast<QCheckBox*>(m_inputs.at(i))) {
            if (box->isChecked() != m_model.flag(key)) {
                const QSignalBlocker quiet(box);
                box->setChecked(m_model.flag(key));
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(m_inputs.at(i))) {
            // Compared first because setText moves the cursor to the end. If typing in the middle
            // of a text brings `changed` back here, the field already matches and the cursor stays
            // where it was.
            if (edit->text() != m_model.value(key))
                edit->setText(m_model.value(key));
        }
    }
    // While the model is busy neither a second save nor a delete can be started; "Cancel" stays
    // enabled.
    const bool busy = m_model.isBusy();
    m_save->setText(busy ? QStringLiteral("Saving\u2026") : QStringLiteral("Save"));
    m_save->setEnabled(!busy);
    if (m_delete)
        m_delete->setEnabled(!busy);
    m_error->setText(m_model.error());
    // Hidden when empty, so that the line and its margins take no room.
    m_error->setVisible(!m_model.error().isEmpty());
}

void ProjectTableRowSheet::confirmDelete()
{
    // `m_confirm` doubles as the sign that the question is already on screen, so a second click
    // opens no second box.
    if (m_confirm || m_model.isBusy())
        return;
    m_confirm = new AlertBox(QMessageBox::Warning, confirmTitle, confirmMessage, this);
    m_confirm->setAttribute(Qt::WA_DeleteOnClose);
    m_confirm->addAction(QStringLiteral("Delete"), QMessageBox::DestructiveRole);
    m_confirm->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    AlertBox* box = m_confirm;
    // The answer arrives here because open does not wait for it. The role is compared, not the
    // label, and with any other button the row stays.
    connect(box, &QMessageBox::buttonClicked, this, [this, box](QAbstractButton* button) {
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            m_model.remove();
    });
    // The box deletes itself on closing and `m_confirm` is a plain pointer; without this reset it
    // would dangle and block the next "Delete".
    connect(box, &QObject::destroyed, this, [this] { m_confirm = nullptr; });
    box->open();
}
