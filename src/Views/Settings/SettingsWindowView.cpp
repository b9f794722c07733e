/*
 * Joins the sidebar and the detail view into the settings window and keeps them on the same
 * section. A click in the sidebar comes back as a signal to select(), which moves the mark and
 * shows the page. The window also follows the session's state and closes when a signed-in session
 * ends.
 */
#include "Views/Settings/SettingsWindowView.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Settings/SettingsAgentContext.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>

// The agent context is made from m_services, not from the parameter, which has been moved from by
// then. This relies on m_services being declared before m_agentContext.
SettingsWindowView::SettingsWindowView(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_agentContext(m_services.models.agentContext(this))
{
    // Tells Qt not to clear the background first, so paintEvent must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(minimumWidth, minimumHeight);

    m_sidebar = new SettingsSidebar(m_selection, this);
    m_detail = new SettingsDetailView(m_services.pages,
                                      SettingsPageContext{m_services.session, *m_agentContext, m_services.updateBadge,
                                                          m_services.checkForUpdates, m_services.models},
                                      this);
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_sidebar);
    columns->addWidget(new OrvDivider(Theme::border, Qt::Vertical, this));
    columns->addWidget(m_detail, 1);

    connect(m_sidebar, &SettingsSidebar::sectionChosen, this, &SettingsWindowView::select);
    // Closing applies only to a top-level window; placed inside another widget, close() would
    // merely hide this view, so the request is ignored.
    connect(m_sidebar, &SettingsSidebar::backRequested, this, [this] {
        if (isWindow())
            close();
    });
    connect(&m_services.session, &SessionViewModel::stateChanged, this, &SettingsWindowView::followSession);
    // Esc and the platform's close keys close the window, as in any settings window.
    // Ctrl+W is named on its own: not every platform theme binds it to Close.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            if (isWindow())
                close();
        });
    // Records the state at opening, so that followSession can tell a session that ended from one
    // that never began.
    m_wasSignedIn = m_services.session.status() == SessionViewModel::Status::LoggedIn;
    m_detail->showPage(m_selection);
}

SettingsWindowView::~SettingsWindowView() = default;

void SettingsWindowView::select(SettingsSection section)
{
    m_selection = section;
    m_sidebar->setSelection(section);
    m_detail->showPage(section);
}

void SettingsWindowView::followSession()
{
    // Signing out, from here or the main window, ends what this window was about: it closes
    // rather than stand over the sign-in screen.
    const bool signedIn = m_services.session.status() == SessionViewModel::Status::LoggedIn;
    // Only the step from signed in to not signed in counts. Opened signed out, the flag is false
    // and other state changes leave the window open; signing in sets it, and the next status other
    // than LoggedIn closes the window.
    const bool signedOut = m_wasSignedIn && !signedIn;
    m_wasSignedIn = signedIn;
    if (signedOut && isWindow())
        close();
}

void SettingsWindowView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
