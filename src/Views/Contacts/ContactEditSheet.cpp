/*
 * A modal form over a ContactEditSheetModel that the sheet owns. What the user types or picks is
 * written to the model; its changed signal brings values, busy state and error back through sync,
 * and profilesChanged replaces all profile rows. Being shown seeds the model, so the fields get
 * their content then rather than from the constructor's caller. Save runs as a coroutine that may
 * outlast the sheet, which is why the destructor ends a lifetime that the coroutine checks before
 * it touches the sheet again.
 */
#include "Views/Contacts/ContactEditSheet.h"

#include "Models/Contacts/CrmCopy.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

using Field = ContactEditSheetModel::Field;

namespace {

ThemedLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return new ThemedLabel(text, AppFonts::mono(9.5), Theme::textFaint, parent);
}

} // namespace

// The form must not be null: its title is read at once, and each connection below relies on it.
ContactEditSheet::ContactEditSheet(std::unique_ptr<ContactEditSheetModel> form, QWidget* parent)
    : ThemedDialog(parent)
    , m_form(std::move(form))
{
    setModal(true);
    setWindowTitle(m_form->title());
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new ThemedLabel(m_form->title(), AppFonts::inter(14.5, QFont::DemiBold), Theme::textPrimary, this);
    heading->setContentsMargins(16, 14, 16, 10);
    column->addWidget(heading);
    column->addWidget(new OrvDivider(this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* items = new QVBoxLayout(body);
    items->setContentsMargins(16, 16, 16, 16);
    items->setSpacing(9);
    // The order of these calls is the order on screen. field() looks inputs up by these labels, so
    // each has to be different.
    input(QStringLiteral("Name"), Field::name, body, items);
    input(QStringLiteral("Company"), Field::company, body, items);
    input(QStringLiteral("Title"), Field::role, body, items);
    input(QStringLiteral("Email"), Field::email, body, items);
    input(QStringLiteral("Phone"), Field::phone, body, items);

    auto* stageBox = new QVBoxLayout;
    stageBox->setSpacing(4);
    stageBox->addWidget(fieldLabel(QStringLiteral("Stage"), body));
    m_stageControl = new SegmentedControl(ContactEditSheetModel::stageLabels, body);
    m_stageControl->setAccessibleName(QStringLiteral("Stage"));
    stageBox->addWidget(m_stageControl);
    items->addLayout(stageBox);
    // The control reports a position, and the value at the same position in stageValues goes to
    // the form: index 2 stores stageValues.at(2). Labels and values must therefore keep the same
    // order; an index outside the values is ignored.
    connect(m_stageControl, &SegmentedControl::activated, this, [this](int index) {
        if (index >= 0 && index < ContactEditSheetModel::stageValues.size())
            m_form->setStage(ContactEditSheetModel::stageValues.at(index));
    });

    input(QStringLiteral("Next action"), Field::nextAction, body, items);

    auto* profiles = new QVBoxLayout;
    profiles->setSpacing(5);
    auto* header = new QHBoxLayout;
    header->addWidget(fieldLabel(QStringLiteral("Profiles"), body));
    header->addStretch(1);
    m_addProfile = new CardButton(QStringLiteral("Add"), CardButton::Look::borderless, Theme::link, body);
    m_addProfile->setSymbol(QStringLiteral("plus"));
    m_addProfile->setFont(AppFonts::inter(11));
    m_addProfile->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_addProfile);
    profiles->addLayout(header);
    m_profileRows = new QVBoxLayout;
    m_profileRows->setSpacing(5);
    profiles->addLayout(m_profileRows);
    items->addLayout(profiles);
    connect(m_addProfile, &QAbstractButton::clicked, m_form.get(), &ContactEditSheetModel::addProfile);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger, body);
    m_error->setWordWrap(true);
    items->addWidget(m_error);
    items->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    column->addWidget(new OrvDivider(this));
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 11, 16, 11);
    footer->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Keeps Cancel from becoming the default button when it has the focus, so Enter stays with
    // Save.
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setDefault(true);
    footer->addWidget(m_cancel);
    footer->addWidget(m_save);
    column->addLayout(footer);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // save() runs up to its first wait and returns; the rest follows from the event loop, so the
    // click does not block the window.
    connect(m_save, &QPushButton::clicked, this, [this] { auto running = save(); });

    connect(m_form.get(), &ContactEditSheetModel::changed, this, &ContactEditSheet::sync);
    connect(m_form.get(), &ContactEditSheetModel::profilesChanged, this, &ContactEditSheet::rebuildProfiles);
    // The first fill is done by hand, as the form's signals were connected only just above.
    rebuildProfiles();
    sync();
    retheme();
}

ContactEditSheet::~ContactEditSheet()
{
    // Done while the members still exist, so a save that is still waiting finds its watch ended
    // and leaves the sheet alone.
    m_lifetime.end();
}

QLineEdit* ContactEditSheet::input(const QString& label, Field field, QWidget* form, QVBoxLayout* items)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(fieldLabel(label, form));
    auto* edit = new QLineEdit(form);
    edit->setFont(AppFonts::inter(12));
    edit->setAccessibleName(label);
    box->addWidget(edit);
    items->addLayout(box);
    // textEdited comes from the user's typing and not from setText, so the values that sync writes
    // into a field are not sent back to the form.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { m_form->setText(field, text); });
    m_inputs.append({label, field, edit});
    return edit;
}

// Returns null for a label that no text input has, "Stage" included, since that one is a segmented
// control.
QLineEdit* ContactEditSheet::field(const QString& label) const
{
    for (const Input& in : m_inputs)
        if (in.label == label)
            return in.edit;
    return nullptr;
}

// This list and the two below follow m_rows, so the same index in all three means the same
// profile.
QList<QComboBox*> ContactEditSheet::platformBoxes() const
{
    QList<QComboBox*> out;
    for (const ProfileRow& row : m_rows)
        out << row.platform;
    return out;
}

QList<QLineEdit*> ContactEditSheet::handleFields() const
{
    QList<QLineEdit*> out;
    for (const ProfileRow& row : m_rows)
        out << row.text;
    return out;
}

QList<QAbstractButton*> ContactEditSheet::removeButtons() const
{
    QList<QAbstractButton*> out;
    for (const ProfileRow& row : m_rows)
        out << row.remove;
    return out;
}

void ContactEditSheet::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Seeding is left out then, so it happens only when the program shows the sheet.
    if (!event->spontaneous())
        m_form->seed();
    ThemedDialog::showEvent(event);
}

void ContactEditSheet::sync()
{
    for (const Input& in : std::as_const(m_inputs)) {
        const QString held = m_form->text(in.field);
        // Writes only a text that differs, because setText moves the cursor to the end. While
        // someone types in the middle of a name, the form's signal would otherwise make the cursor
        // jump after each letter.
        if (in.edit->text() != held)
            in.edit->setText(held);
    }
    const int stage = m_form->stageIndex();
    // A negative index stands for a stage that has no segment. Clearing the selection keeps the
    // previous one from looking chosen.
    if (stage >= 0)
        m_stageControl->setCurrentIndex(stage);
    else
        m_stageControl->clearSelection();
    const bool busy = m_form->isBusy();
    m_save->setText(busy ? QStringLiteral("Saving\u2026") : QStringLiteral("Save"));
    // Disabled while a save is running, so the button cannot start a second one.
    m_save->setEnabled(!busy);
    m_error->setText(m_form->localError());
    m_error->setVisible(!m_form->localError().isEmpty());
}

void ContactEditSheet::rebuildProfiles()
{
    // The rows go once the event that changed them has been handled: a row's own remove button
    // may be the one being clicked.
    for (const ProfileRow& old : std::as_const(m_rows)) {
        old.row->hide();
        // Taken out of the layout now, though deletion comes later, so the new rows do not line up
        // below the old ones.
        m_profileRows->removeWidget(old.row);
        old.row->deleteLater();
    }
    m_rows.clear();
    const QList<CrmContactHandle>& handles = m_form->form().handles;
    for (qsizetype i = 0; i < handles.size(); ++i) {
        const CrmContactHandle& handle = handles.at(i);
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        auto* platform = new QComboBox(row);
        platform->setFixedWidth(110);
        platform->setAccessibleName(QStringLiteral("Platform"));
        // Each item shows the label and carries the stored value as its data; the handler below
        // passes on the data, so the wording of a label never reaches the form.
        for (const QString& value : ContactEditSheetModel::platformValues)
            platform->addItem(CrmCopy::platformLabel(value), value);
        // Gives -1 for a platform that is not in the list. With four listed platforms the extra
        // item then lands at index 4, which is count() - 1.
        const int at = int(ContactEditSheetModel::platformValues.indexOf(handle.platform));
        if (at >= 0) {
            platform->setCurrentIndex(at);
        } else {
            // A platform the list does not offer stays shown as it is.
            platform->addItem(CrmCopy::platformLabel(handle.platform), handle.platform);
            platform->setCurrentIndex(platform->count() - 1);
        }
        line->addWidget(platform);
        auto* text = new QLineEdit(row);
        text->setPlaceholderText(profilePlaceholder);
        text->setFont(AppFonts::inter(11.5));
        text->setAccessibleName(QStringLiteral("Profile"));
        // Filled before the handlers are connected, and both of those react to user input alone,
        // so building a row does not change the form.
        text->setText(handle.handle);
        line->addWidget(text, 1);
        auto* remove = new SymbolButton(QStringLiteral("minus.circle"), 11, QSize(20, 20), row);
        remove->setColor(Theme::textFaint);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setAccessibleName(QStringLiteral("Remove profile"));
        line->addWidget(remove);
        // Rows address their profile by position (the form ignores a position that is gone).
        connect(platform, &QComboBox::activated, this,
                [this, i, platform] { m_form->setPlatform(i, platform->currentData().toString()); });
        connect(text, &QLineEdit::textEdited, this, [this, i](const QString& typed) { m_form->setHandleText(i, typed); });
        // Removing a profile moves the later ones up: of rows 0, 1 and 2, removing 1 makes the old
        // 2 the new 1. The captured positions are right again once profilesChanged has rebuilt the
        // rows.
        connect(remove, &QAbstractButton::clicked, this, [this, i] { m_form->removeProfile(i); });
        m_profileRows->addWidget(row);
        m_rows.append({row, platform, text, remove});
    }
    retheme();
}

QCoro::Task<void> ContactEditSheet::save()
{
    // Taken before the wait, while the sheet surely exists. The watch and the result live in the
    // coroutine's frame, so they can be read after the sheet is gone.
    const Lifetime::Watch watch = m_lifetime.watch();
    const bool close = co_await m_form->save();
    // The watch must hold before accept() is called, as that uses the sheet. On a false result the
    // sheet stays open with what was typed.
    if (watch && close)
        accept();
}

void ContactEditSheet::applyTheme()
{
    // Changes a copy of the current palette, so the other colour roles stay as they are. The
    // window colour shows because the background is filled automatically.
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    setAutoFillBackground(true);
}
