/*
 * Shows the session's user as a page that is rebuilt from scratch on each state change. The
 * constructor connects the session's signal to rebuild() and calls it once for the current state.
 * rebuild() retires the old scaffold, resets the widget pointers, and then adds either the sign-in
 * card alone or the identity, account and action cards. The accessors read those pointers, so what
 * they return lasts only until the next rebuild.
 */
#include "Views/Settings/ProfileSettingsView.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Settings/ProfileSettings.h"
#include "Views/Media/AvatarView.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsScaffold.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProfileSettingsView::ProfileSettingsView(SessionViewModel& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_session, &SessionViewModel::stateChanged, this, &ProfileSettingsView::rebuild);
    rebuild();
}

QLabel* ProfileSettingsView::accountValue(const QString& title) const
{
    if (!m_accountCard)
        return nullptr;
    // Matches the whole title, so "Email" doesn't find "Email verified". The cast gives null if
    // the row's trailing widget isn't a label.
    for (SettingsRow* row : m_accountCard->findChildren<SettingsRow*>())
        if (row->titleLabel()->text() == title)
            return qobject_cast<QLabel*>(row->trailing());
    return nullptr;
}

void ProfileSettingsView::rebuild()
{
    if (m_scaffold) {
        // Hidden at once, because deletion waits for the event loop and a visible old page would
        // share the layout with the new one until then.
        m_scaffold->hide();
        // Deferred because a rebuild can start inside a click on one of this scaffold's own
        // buttons: if logout() changes the state before it returns, the button is still emitting
        // its signal.
        m_scaffold->deleteLater();
    }
    // These all point into the retired scaffold. Resetting them keeps the accessors from returning
    // widgets about to be deleted, and leaves them null on the signed-out page, which returns
    // before setting them.
    m_avatar = nullptr;
    m_name = m_email = m_signIn = nullptr;
    m_accountCard = nullptr;
    m_webProfile = m_signOut = nullptr;
    m_scaffold = new SettingsScaffold(QStringLiteral("Profile"), std::nullopt, Qt::AlignLeft, this);
    layout()->addWidget(m_scaffold);

    const std::optional<User>& user = m_session.user();
    // Both conditions are needed: a logged-in status without a user also gets the sign-in card, so
    // everything below can dereference the user.
    if (m_session.status() != SessionViewModel::Status::LoggedIn || !user) {
        auto* card = new SettingsInfoCard(signInText);
        m_signIn = card->label();
        m_scaffold->addContent(card);
        return;
    }

    // Who is signed in.
    const bool named = user->fullName && !user->fullName->isEmpty();
    auto* who = new QWidget;
    auto* row = new QHBoxLayout(who);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    // Without a full name, missing or empty, the avatar is given the e-mail instead, while the
    // name label below reads "Account".
    m_avatar = new AvatarView(user->avatarUrl, named ? *user->fullName : user->email, 52, false, who);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    m_name = new ThemedLabel(named ? *user->fullName : QStringLiteral("Account"), AppFonts::inter(16, QFont::DemiBold),
                             Theme::textPrimary, who);
    m_email = new ThemedLabel(user->email, AppFonts::mono(11), Theme::textSecondary, who);
    // Lets the address be selected with the mouse and copied.
    m_email->setTextInteractionFlags(Qt::TextSelectableByMouse);
    names->addWidget(m_name);
    names->addWidget(m_email);
    row->addLayout(names, 1);
    m_scaffold->addContent(new SettingsCard({who}));

    // The account's facts.
    const auto value = [](const QString& text) {
        return SettingsRow::valueLabel(text, AppFonts::mono(12), Theme::textSecondary);
    };
    auto* account = new SettingsCard;
    account->addEntry(new SettingsRow(QStringLiteral("Email"), std::nullopt, value(user->email)));
    account->addEntry(new OrvDivider);
    account->addEntry(new SettingsRow(QStringLiteral("Sign-in method"), std::nullopt,
                                      value(ProfileSettings::providerLabel(user->authProvider))));
    account->addEntry(new OrvDivider);
    // An unknown verification state counts as unverified: only a present true gives "Yes", while
    // false and a missing value both give "No".
    account->addEntry(new SettingsRow(QStringLiteral("Email verified"), std::nullopt,
                                      value(user->emailVerified.value_or(false) ? QStringLiteral("Yes")
                                                                                : QStringLiteral("No"))));
    m_accountCard = account;
    m_scaffold->addContent(new SettingsBlock(QStringLiteral("Account"), account));

    // The web profile, and signing out.
    m_webProfile = new SettingsButtonRow(ProfileSettings::editProfileTitle(),
                                         QStringLiteral("Name, avatar, communication style and default models"),
                                         QStringLiteral("arrow.up.right"));
    // The page is the connection's context, so the handler goes away with it; it needs nothing
    // from the page itself.
    connect(m_webProfile, &QAbstractButton::clicked, this, [] { ProfileSettings::openWebProfile(); });
    m_signOut = new SettingsButtonRow(QStringLiteral("Sign out"), std::nullopt,
                                      QStringLiteral("rectangle.portrait.and.arrow.right"),
                                      SettingsButtonRow::Role::Destructive);
    SessionViewModel* session = &m_session;
    connect(m_signOut, &QAbstractButton::clicked, this, [this, session] {
        // Must come before logout(): a state change during that call would run rebuild(), after
        // which m_signOut is null or a new button.
        m_signOut->setEnabled(false); // one request: the state change settles the page
        auto signingOut = session->logout();
        Q_UNUSED(signingOut); // runs on by itself, whatever happens to the page
    });
    m_scaffold->addContent(new SettingsCard({m_webProfile, new OrvDivider, m_signOut}));
}
