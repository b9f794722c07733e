#include "Views/Settings/SettingsWindowView.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

SettingsWindowView::SettingsWindowView(SessionViewModel& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_title = new PlainLabel(QStringLiteral("Account"), this);
    m_title->setFont(AppFonts::inter(20, QFont::DemiBold));
    m_account = new PlainLabel(this);
    m_account->setFont(AppFonts::inter(13));
    m_account->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_signOut = new OrvOutlineButton(QStringLiteral("Sign out"), this);
    m_signOut->setMinimumWidth(120);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addWidget(m_account);
    layout->addSpacing(8);
    layout->addWidget(m_signOut, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(m_signOut, &QPushButton::clicked, this, [this] {
        m_signOut->setEnabled(false);
        auto signingOut = m_session.logout();
        Q_UNUSED(signingOut); // runs on by itself; the state change below settles the page
    });
    connect(&m_session, &SessionViewModel::stateChanged, this, &SettingsWindowView::refresh);
    // Esc and the platform's close keys close the window, as in any settings window.
    // Ctrl+W is named on its own: not every platform theme binds it to Close.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            if (isWindow())
                close();
        });
    refresh();
    applyColors();
}

void SettingsWindowView::refresh()
{
    const auto& user = m_session.user();
    const bool signedIn = m_session.status() == SessionViewModel::Status::LoggedIn && user;
    if (signedIn) {
        const QString name = user->fullName.value_or(QString()).trimmed();
        m_account->setText(name.isEmpty() ? QStringLiteral("Signed in as %1").arg(user->email)
                                          : QStringLiteral("Signed in as %1 (%2)").arg(name, user->email));
    } else {
        m_account->setText(QStringLiteral("Sign in from the main window first."));
    }
    m_signOut->setVisible(signedIn);
    m_signOut->setEnabled(signedIn);
    // Signing out, from here or the main window, ends what this window was about: it closes
    // rather than stand over the sign-in screen.
    const bool signedOut = m_wasSignedIn && !signedIn;
    m_wasSignedIn = signedIn;
    if (signedOut && isWindow())
        close();
}

void SettingsWindowView::applyColors()
{
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, Theme::textPrimary.on(this));
    m_title->setPalette(title);
    QPalette account = m_account->palette();
    account.setColor(QPalette::WindowText, Theme::textSecondary.on(this));
    m_account->setPalette(account);
}

void SettingsWindowView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void SettingsWindowView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
