/*
 * Builds a modal prompt with one text field and reports how it ends. Typing is passed on as it
 * happens; the confirm button emits confirmed and then accepts, and each rejection ends in
 * cancelled. The caller reads the typed text through text().
 */
#include "Views/Widgets/SidebarPromptDialog.h"

#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

SidebarPromptDialog::SidebarPromptDialog(const QString& title, const QString& message, const QString& placeholder,
                                         const QString& text, const QString& confirmTitle, bool returnConfirms,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    // Wide enough for the title in the window's title bar.
    setMinimumWidth(qMax(minimumDialogWidth, AlertBox::titleBarWidth(font(), title)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(10);

    m_title = new PlainLabel(title);
    m_title->setFont(AppFonts::system(13, QFont::DemiBold));
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    m_message = new PlainLabel(message);
    m_message->setFont(AppFonts::system(11.5));
    m_message->setWordWrap(true);
    // A hidden label takes no room in the column, so an empty message leaves no gap.
    m_message->setVisible(!message.isEmpty());
    column->addWidget(m_message);

    m_field = new QLineEdit(text);
    m_field->setPlaceholderText(placeholder);
    m_field->setFont(AppFonts::system(13));
    column->addWidget(m_field);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_confirm = new QPushButton(confirmTitle);
    for (QPushButton* b : {m_cancel, m_confirm}) {
        // Push buttons in a QDialog are auto-default at first, and Return would press one of them;
        // with both flags off it presses neither unless returnConfirms is set below.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    if (returnConfirms)
        m_confirm->setDefault(true);
    column->addLayout(buttons);

    // QLineEdit emits this for the user's edits only, so the text the field starts with is not
    // reported.
    connect(m_field, &QLineEdit::textEdited, this, &SidebarPromptDialog::textEdited);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // Emitted before the dialog closes, so a directly connected slot runs while it is still
        // open.
        Q_EMIT confirmed();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tied to the dialog's rejection and not to the button, so Escape and closing the window count
    // as cancelling too.
    connect(this, &QDialog::rejected, this, &SidebarPromptDialog::cancelled);
    m_field->setFocus();
}

QString SidebarPromptDialog::text() const
{
    return m_field->text();
}

QString SidebarPromptDialog::titleText() const
{
    // The text the label lays out, which for a very long title is its start with an ellipsis.
    return m_title->text();
}

QString SidebarPromptDialog::messageText() const
{
    return m_message->text();
}

void SidebarPromptDialog::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::elev.on(this));
}
