/*
 * Builds a centred column with an orb, the account line and a sign-out button over a background
 * the view paints itself. The constructor fills the account line through setUser, the same path a
 * later user record takes. The session is held by reference, so it has to outlive the view.
 */
#include "Views/MainView.h"

#include "ViewModels/SessionViewModel.h"
#include "Views/AppFonts.h"
#include "Views/OrvOutlineButton.h"
#include "Views/Theme.h"
#include "Views/VarnelOrb.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

MainView::MainView(SessionViewModel& session, User user, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_user(std::move(user))
{
    // With this attribute Qt doesn't erase the widget before painting, so paintEvent has to cover
    // the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    column->addStretch();

    auto* orb = new VarnelOrb(40);
    column->addWidget(orb, 0, Qt::AlignHCenter);
    column->addSpacing(6);

    m_account = new QLabel;
    m_account->setFont(AppFonts::inter(13, QFont::Medium));
    m_account->setAlignment(Qt::AlignHCenter);
    m_account->setForegroundRole(QPalette::WindowText);
    column->addWidget(m_account);

    m_signOut = new OrvOutlineButton(QStringLiteral("Sign out"));
    m_signOut->setFixedWidth(200);
    column->addWidget(m_signOut, 0, Qt::AlignHCenter);
    column->addStretch();

    connect(m_signOut, &QPushButton::clicked, this, [this] {
        m_signOut->setEnabled(false);
        auto task = m_session.logout();
    });
    setUser(m_user);
}

void MainView::setUser(const User& user)
{
    m_user = user;
    // A missing name and one of spaces only both end up empty, which leaves the email alone.
    const QString name = user.fullName.value_or(QString()).trimmed();
    // Name and email go through one arg call, so a "%2" inside a name stays as typed.
    m_account->setText(name.isEmpty() ? QStringLiteral("Signed in as %1").arg(user.email)
                                      : QStringLiteral("Signed in as %1 (%2)").arg(name, user.email));
}

void MainView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
