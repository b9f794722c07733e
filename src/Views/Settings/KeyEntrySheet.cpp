/*
 * Collects one secret, or a user name and a secret, and passes them to a coroutine callback before
 * closing. Each edit runs sync(), which enables "Connect" from canSubmit() and m_saving; a click
 * starts submit(), which waits for the callback and then accepts. Accepting and cancelling both
 * end in done(), which marks the sheet closed and clears the secret. After its wait, submit()
 * checks that the sheet still exists and is still open before it touches any member.
 */
#include "Views/Settings/KeyEntrySheet.h"

#include "Models/Text/TextTrim.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* field(const QString& placeholder, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(placeholder);
    edit->setFont(AppFonts::inter(13));
    edit->setFixedWidth(KeyEntrySheet::fieldWidth);
    return edit;
}

} // namespace

KeyEntrySheet::KeyEntrySheet(const QString& title, const QString& hint, bool basicAuth, Save onSave,
                             SaveBasic onSaveBasic, QWidget* parent)
    : QDialog(parent)
    , m_basicAuth(basicAuth)
    , m_onSave(std::move(onSave))
    , m_onSaveBasic(std::move(onSaveBasic))
{
    setModal(true);
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    m_title = new ThemedLabel(title, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary, this);
    column->addWidget(m_title);
    if (basicAuth) {
        m_username = field(QStringLiteral("Username"), this);
        column->addWidget(m_username);
        connect(m_username, &QLineEdit::textChanged, this, &KeyEntrySheet::sync);
    }
    m_secret = field(hint, this);
    m_secret->setEchoMode(QLineEdit::Password);
    column->addWidget(m_secret);
    connect(m_secret, &QLineEdit::textChanged, this, &KeyEntrySheet::sync);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_connect = new QPushButton(QStringLiteral("Connect"), this);
    for (QPushButton* button : {m_cancel, m_connect}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_connect, &QPushButton::clicked, this, [this] {
        if (canSubmit() && !m_saving)
            auto running = submit();
    });
    (m_username ? m_username : m_secret)->setFocus();
    // Both calls set the starting state: the fields are empty, so "Connect" begins disabled, and
    // changeEvent() only answers later palette changes.
    sync();
    applyColors();
}

KeyEntrySheet::~KeyEntrySheet()
{
    m_lifetime.end();
}

bool KeyEntrySheet::canSubmit(const QString& secret, const QString& username, bool basicAuth)
{
    // The user name counts only in basic mode: a secret "k1" with a blank user name fails there,
    // but passes when basicAuth is false.
    return !TextTrim::isBlank(secret) && (!basicAuth || !TextTrim::isBlank(username));
}

bool KeyEntrySheet::canSubmit() const
{
    return canSubmit(m_secret->text(), m_username ? m_username->text() : QString(), m_basicAuth);
}

QCoro::Task<void> KeyEntrySheet::submit()
{
    // Taken before the wait, because the sheet may be destroyed while the callback runs.
    const Lifetime::Watch watch = m_lifetime.watch();
    m_saving = true;
    sync();
    // The texts as typed; the callbacks are copied, so they live on if the sheet goes.
    const QString secret = m_secret->text();
    if (m_basicAuth && m_onSaveBasic) {
        const SaveBasic save = m_onSaveBasic;
        co_await save(m_username->text(), secret);
    } else {
        const Save save = m_onSave;
        co_await save(secret);
    }
    // The watch is tested first, since m_closed can't be read once the sheet is gone. A sheet
    // cancelled during the wait stops here too, so accept() doesn't finish it a second time.
    if (!watch || m_closed)
        co_return;
    m_saving = false;
    accept();
}

void KeyEntrySheet::done(int result)
{
    // Set before anything else, so that a submit() still waiting sees the sheet as closed when it
    // resumes. Clearing the field also fires textChanged, and sync() then disables "Connect".
    m_closed = true;
    // The secret leaves the sheet only through the callback.
    m_secret->clear();
    QDialog::done(result);
}

void KeyEntrySheet::sync()
{
    m_connect->setEnabled(canSubmit() && !m_saving);
}

void KeyEntrySheet::applyColors()
{
    QPalette tinted = m_connect->palette();
    tinted.setColor(QPalette::Button, Theme::green.on(this));
    tinted.setColor(QPalette::ButtonText, Theme::inkText.on(this));
    // The palette is set on the button and not on the sheet, so it doesn't raise the sheet's own
    // PaletteChange and changeEvent() doesn't loop.
    m_connect->setPalette(tinted);
}

void KeyEntrySheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void KeyEntrySheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
