/*
 * Lays out the main window: a sliding sidebar, a detail area with one screen at a time, and a side
 * panel that slides in from the right and can grow over the detail area. Model signals lead to the
 * sync methods, which compare the wanted state with what is on screen. Animations then write
 * fractions between 0 and 1, and relayout() turns these into geometry. Whether the sidebar is
 * collapsed is stored in ShellPreferences, and the toggles and the width rule both change it
 * through setSidebarCollapsed(). The first show applies the width rule and starts loading the
 * directory.
 */
#include "Views/Shell/MainView.h"

#include "Models/Foundation/SidePanelWidth.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/Projects/ProjectModelStore.h"
#include "ViewModels/Settings/SidebarUsageModel.h"
#include "ViewModels/Shell/MainWindowModels.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Sidebar/DirectoryNotificationRouter.h"
#include "Views/Media/AvatarView.h"
#include "Views/Shell/DetailScreens.h"
#include "Views/Shell/FullSizeContentWindow.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Settings/SidebarUsageView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/GridBackground.h"
#include "Views/Widgets/Motion.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The sidebar column's own surface: the sidebar colour with a 1-point rule along its
// trailing edge.
class SidebarColumn : public QWidget {
public:
    SidebarColumn()
    {
        // Qt does not clear the background of such a widget, so paintEvent() has to cover the
        // whole rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::sidebar.on(this));
        painter.fillRect(QRectF(width() - 1, 0, 1, height()), Theme::border.on(this));
    }
};

// A horizontal rule 1 point high in the soft border colour.
class Rule : public QWidget {
public:
    Rule()
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::borderSoft.on(this)); }
};

// The controls of one chrome row the window adjusts to the title-bar buttons.
struct ChromeControls {
    QWidget* spacer = nullptr;
    SymbolButton* toggle = nullptr;
    SymbolButton* market = nullptr;
};

// Finds the controls by the object names that buildChromeRow() assigns, so the names in both
// places have to match. A null row gives three null pointers.
ChromeControls controlsOf(QWidget* row)
{
    if (!row)
        return {};
    return {row->findChild<QWidget*>(QStringLiteral("chromeSpacer")),
            row->findChild<SymbolButton*>(QStringLiteral("chromeToggle")),
            row->findChild<SymbolButton*>(QStringLiteral("chromeMarket"))};
}

SymbolButton* chromeButton(const QString& symbol, const QString& help)
{
    auto* button = new SymbolButton(symbol, 16, {30, 24});
    button->setColor(Theme::textSecondary);
    PlainToolTip::set(*button, help);
    return button;
}

} // namespace

MainView::MainView(SessionViewModel& session, MainWindowModels models, User user, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_models(std::move(models))
    , m_user(std::move(user))
    , m_agentsVM(m_models.directory())
    , m_sidePanel(m_models.sidePanel(this))
    , m_chatModels(m_models.chats())
    , m_projectModels(std::make_unique<ProjectModelStore>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_background = new GridBackground(this);

    m_detail = new QWidget(this);
    m_sidebarColumn = buildSidebarColumn();
    m_sidebarColumn->setParent(this);
    // The fraction starts at its end value, so the first layout shows the stored state without a
    // slide.
    m_sidebarShown = sidebarCollapsed() ? 0 : 1;
    m_sidebarColumn->setVisible(!sidebarCollapsed());

    m_signOut = new QPushButton(QStringLiteral("Sign out"), this);
    m_signOut->hide();
    connect(m_signOut, &QPushButton::clicked, this, [this] {
        // Disabled at once, so a second click cannot start another sign-out.
        m_signOut->setEnabled(false);
        auto task = m_session.logout();
    });

    m_sidebarSlide.setDuration(animationMs);
    QEasingCurve easeOut;
    // setCustomType() takes a plain function pointer, so this lambda must not capture anything.
    easeOut.setCustomType([](qreal progress) { return Motion::easeOut(progress); });
    m_sidebarSlide.setEasingCurve(easeOut);
    connect(&m_sidebarSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_sidebarShown = value.toReal();
        relayout();
    });
    // Removing the effect also deletes it. The end state is read from the preference and not from
    // the animation, so the column always settles in the stored state.
    connect(&m_sidebarSlide, &QVariantAnimation::finished, this, [this] {
        m_sidebarColumn->setGraphicsEffect(nullptr);
        m_sidebarShown = sidebarCollapsed() ? 0 : 1;
        m_sidebarColumn->setVisible(!sidebarCollapsed());
        relayout();
    });

    // The side panel slides in and out, and grows over the detail area, easing in and out.
    QEasingCurve easeInOut;
    easeInOut.setCustomType([](qreal progress) { return Motion::easeInOut(progress); });
    m_panelSlide.setDuration(SidePanelModel::contentAnimationMs);
    m_panelSlide.setEasingCurve(easeInOut);
    m_panelGrowth.setDuration(SidePanelModel::expansionAnimationMs);
    m_panelGrowth.setEasingCurve(easeInOut);
    connect(&m_panelSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_panelShown = value.toReal();
        relayout();
    });
    connect(&m_panelSlide, &QVariantAnimation::finished, this, &MainView::removeClosedSidePanel);
    connect(&m_panelGrowth, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_panelExpansion = value.toReal();
        relayout();
    });
    m_panelExpansion = m_sidePanel->isExpanded() ? 1 : 0;

    // The probe filters this view's events and reports through the two setters, both of which end
    // in syncChromeRows().
    m_windowProbe = new FullSizeContentWindow(
        this, [this](qreal y) { setTrafficLightCenterY(y); }, [this](bool fs) { setFullscreen(fs); }, this);

    // The signals connected here only tell of later changes, so the sync calls after it bring the
    // view to the models' present state.
    subscribe();
    syncChromeRows();
    syncDetail();
    syncSidePanel();
    setUser(m_user);
}

MainView::~MainView()
{
    // Ended first, so that start(), if it is still waiting for the projects, returns on waking and
    // leaves the destroyed view alone.
    m_lifetime.end();
    // The screens and the sidebar read the directory: they go before it.
    delete m_detail;
    m_detail = nullptr;
    delete m_sidebarColumn;
    m_sidebarColumn = nullptr;
    // The floating row is missing while the sidebar is open; deleting a null pointer then does
    // nothing.
    delete m_windowChrome.data();
}

// ---- Sidebar column ------------------------------------------------------------------------

QWidget* MainView::buildSidebarColumn()
{
    auto* column = new SidebarColumn;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_columnChrome = buildChromeRow(false);
    stack->addWidget(m_columnChrome);
    m_sidebar = new AgentSidebarView(*m_agentsVM);
    stack->addWidget(m_sidebar, 1);
    stack->addWidget(new SidebarUsageView(m_models.usage()));
    stack->addWidget(new Rule);
    stack->addWidget(buildFooter());
    return column;
}

// Builds both the row inside the column and the one that floats over the detail area. The
// parameter only picks the toggle's handler: the column's button always collapses, the floating
// one inverts the stored state. The spacer gets its width later, in syncChromeRows().
QWidget* MainView::buildChromeRow(bool floating)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setSpacing(0);
    auto* spacer = new QWidget;
    spacer->setObjectName(QStringLiteral("chromeSpacer"));
    spacer->setFixedHeight(1);
    line->addWidget(spacer, 0, Qt::AlignVCenter);
    SymbolButton* toggle = chromeButton(QStringLiteral("sidebar.left"), QStringLiteral("Hide sidebar"));
    toggle->setObjectName(QStringLiteral("chromeToggle"));
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    SymbolButton* market = chromeButton(QStringLiteral("storefront"), QStringLiteral("Ready-made employees"));
    market->setObjectName(QStringLiteral("chromeMarket"));
    line->addWidget(market, 0, Qt::AlignVCenter);
    line->addStretch(1);
    connect(toggle, &QAbstractButton::clicked, this, floating ? &MainView::toggleFromFloating : &MainView::toggleFromColumn);
    connect(market, &QAbstractButton::clicked, this, &MainView::openMarketplace);
    return row;
}

// The avatar and the two text labels start empty; setUser() fills them at the end of the
// constructor.
QWidget* MainView::buildFooter()
{
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    m_footerAvatar = new AvatarView(std::nullopt, QString(), 28, false);
    row->addWidget(m_footerAvatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_nameLabel = new TokenLabel;
    m_nameLabel->setFont(AppFonts::inter(12.5, QFont::Medium));
    m_nameLabel->setColor(Theme::textPrimary);
    m_emailLabel = new TokenLabel;
    m_emailLabel->setFont(AppFonts::mono(10.5));
    m_emailLabel->setColor(Theme::textSecondary);
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_emailLabel);
    row->addLayout(texts, 1);
    row->addStretch(0);
    m_versionLabel = new TokenLabel(QStringLiteral("v") + appVersion());
    m_versionLabel->setFont(AppFonts::mono(9.5));
    m_versionLabel->setColor(Theme::textFaint);
    PlainToolTip::set(*m_versionLabel, SessionViewModel::serviceName() + QLatin1Char(' ') + appVersion());
    // The label has to receive mouse events itself, or hovering it would not bring up its tooltip.
    m_versionLabel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_versionLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_versionLabel);
    m_settingsButton = new SymbolButton(QStringLiteral("gearshape"), 14, {22, 28});
    m_settingsButton->setColor(Theme::textSecondary);
    PlainToolTip::set(*m_settingsButton, QStringLiteral("Settings (Ctrl+,)"));
    connect(m_settingsButton, &QAbstractButton::clicked, this, &MainView::openSettings);
    row->addWidget(m_settingsButton);
    return footer;
}

void MainView::setUser(const User& user)
{
    m_user = user;
    // The trimmed copy serves only to test for a missing name. A name of spaces alone shows as
    // "Account" and names the avatar after the email; any other name is shown as it was given,
    // with its outer spaces.
    const QString fullName = user.fullName.value_or(QString()).trimmed();
    m_nameLabel->setText(fullName.isEmpty() ? QStringLiteral("Account") : user.fullName.value_or(QString()));
    m_emailLabel->setText(user.email);
    m_footerAvatar->setUrlString(user.avatarUrl);
    m_footerAvatar->setName(fullName.isEmpty() ? user.email : user.fullName.value_or(QString()));
}

QString MainView::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("\u2014") : version;
}

// While the floating row exists, the column is hidden or on its way out, so the floating row's
// buttons are the ones returned.
SymbolButton* MainView::sidebarToggle() const
{
    return controlsOf(m_windowChrome ? m_windowChrome.data() : m_columnChrome).toggle;
}

SymbolButton* MainView::marketplaceButton() const
{
    return controlsOf(m_windowChrome ? m_windowChrome.data() : m_columnChrome).market;
}

bool MainView::sidebarCollapsed() const
{
    return ShellPreferences::sidebarCollapsed().value();
}

void MainView::setSidebarCollapsed(bool collapsed)
{
    // Asking for the stored state again does nothing, except during a slide, which is then started
    // anew.
    if (collapsed == sidebarCollapsed() && m_sidebarSlide.state() != QAbstractAnimation::Running)
        return;
    // Stored before the calls below, because syncChromeRows() and the slide's end handler read the
    // state back from the preference.
    ShellPreferences::sidebarCollapsed().set(collapsed);
    syncChromeRows();
    animateSidebar(collapsed);
}

void MainView::animateSidebar(bool collapsed)
{
    m_sidebarSlide.stop();
    // With reduced motion or a view not on screen, the end state is applied at once. The finished
    // handler does not run on this path, so the visibility is set here.
    if (m_reduceMotion || !isVisible()) {
        m_sidebarShown = collapsed ? 0 : 1;
        m_sidebarColumn->setVisible(!collapsed);
        relayout();
        return;
    }
    // A move from the leading edge combined with a fade.
    m_sidebarColumn->show();
    auto* fade = new QGraphicsOpacityEffect(m_sidebarColumn);
    // Setting a new effect deletes one left by an interrupted slide. The old effect's connection
    // goes with it, since the effect is that connection's context object.
    m_sidebarColumn->setGraphicsEffect(fade);
    connect(&m_sidebarSlide, &QVariantAnimation::valueChanged, fade,
            [fade](const QVariant& value) { fade->setOpacity(value.toReal()); });
    // One value drives both the offset and the opacity: at 0.5 the column is half past the left
    // edge and half transparent.
    m_sidebarSlide.setStartValue(collapsed ? 1.0 : 0.0);
    m_sidebarSlide.setEndValue(collapsed ? 0.0 : 1.0);
    m_sidebarSlide.start();
}

void MainView::toggleFromColumn()
{
    // Both toggle handlers report the click to the width rule before changing the state. The
    // rule's own changes go straight to setSidebarCollapsed() and are not reported as clicks.
    m_adaptive.userToggled();
    setSidebarCollapsed(true);
}

void MainView::toggleFromFloating()
{
    m_adaptive.userToggled();
    setSidebarCollapsed(!sidebarCollapsed());
}

void MainView::openMarketplace()
{
    // Signals from these two calls are merged by scheduleDetailSync(), so no screen is built for
    // the state between them.
    m_agentsVM->navigation().closeDetailScreens();
    m_agentsVM->navigation().setShowingMarketplace(true);
}

void MainView::setOpenSettings(std::function<void()> open)
{
    m_openSettings = std::move(open);
}

// The callback from setOpenSettings() comes first. Without one, the first action in the window
// that has the preferences role is triggered; with neither, the click does nothing.
void MainView::openSettings()
{
    if (m_openSettings) {
        m_openSettings();
        return;
    }
    // The application's "Settings…" command opens (or raises) the settings window.
    for (QAction* action : window()->findChildren<QAction*>())
        if (action->menuRole() == QAction::PreferencesRole) {
            action->trigger();
            return;
        }
}

void MainView::setTrafficLightCenterY(qreal y)
{
    m_trafficLightCenterY = y;
    // A reported centre is itself the sign that title-bar buttons lie over the content, so the
    // flag is set here and not by a separate call.
    m_titleBarButtonsInContent = true;
    syncChromeRows();
}

bool MainView::hasTitleBarButtons() const
{
    return m_titleBarButtonsInContent && !m_isFullscreen;
}

void MainView::setFullscreen(bool fullscreen)
{
    m_isFullscreen = fullscreen;
    syncChromeRows();
}

void MainView::syncChromeRows()
{
    // The rows keep clear of the window's title-bar buttons where these lie over the
    // content; without them (full screen, or a window whose frame carries its buttons
    // above the content) the rows start near the leading edge and sit 8 points lower.
    const bool buttons = hasTitleBarButtons();
    // The row inside the column.
    {
        const ChromeControls controls = controlsOf(m_columnChrome);
        // Together with the left margin of 6, the toggle starts at 82 points when it must clear
        // the buttons and at 10 when it need not.
        controls.spacer->setFixedWidth(buttons ? 76 : 4);
        m_columnChrome->layout()->setContentsMargins(6, buttons ? 0 : 8, 0, 0);
        // Twice the centre distance puts the vertically centred controls level with the title-bar
        // buttons. A centre of 26 gives a height of 52, or 60 with the 8-point top margin, which
        // leaves the same 52 for the controls.
        m_columnChrome->setFixedHeight(int(2 * m_trafficLightCenterY) + (buttons ? 0 : 8));
        PlainToolTip::set(*controls.toggle, QStringLiteral("Hide sidebar"));
    }
    // The floating row exists only while the sidebar is hidden.
    const bool collapsed = sidebarCollapsed();
    if (collapsed && !m_windowChrome) {
        m_windowChrome = buildChromeRow(true);
        m_windowChrome->setParent(this);
        m_windowChrome->layout()->setContentsMargins(0, 0, 0, 0);
        // A child created after its parent is on screen stays hidden until it is shown explicitly.
        m_windowChrome->show();
    } else if (!collapsed && m_windowChrome) {
        m_windowChrome->hide();
        // This can run inside a click on the row's own toggle, so the row must outlive the call.
        // Clearing the pointer right away lets a later collapse build a new one.
        m_windowChrome->deleteLater();
        m_windowChrome = nullptr;
    }
    if (m_windowChrome) {
        const ChromeControls controls = controlsOf(m_windowChrome);
        // The two buttons are 30 points wide each, hence the 60 added to the spacer below: the row
        // is 126 points wide beside title-bar buttons and 60 without them.
        const int spacer = buttons ? 66 : 0;
        controls.spacer->setFixedWidth(spacer);
        PlainToolTip::set(*controls.toggle, collapsed ? QStringLiteral("Show sidebar") : QStringLiteral("Hide sidebar"));
        // The centre counts as at least 26 here, so a reported 14 still gives a height of 52.
        const int height = int(2 * qMax<qreal>(26, m_trafficLightCenterY));
        m_windowChrome->setGeometry(16, buttons ? 0 : 8, spacer + 60, height);
        m_windowChrome->raise();
    }
}

// ---- Layout --------------------------------------------------------------------------------

qreal MainView::availableWidth() const
{
    return SidePanelWidth::available(width(), sidebarCollapsed());
}

// The width the detail area gives up to the side panel. It grows as the panel slides in and
// shrinks as the panel expands, because an expanded panel covers the detail area and no longer
// pushes it aside. With an own width of 400, a panel half slid in reserves 200, and one fully
// shown and fully expanded reserves 0.
qreal MainView::sidePanelReserve() const
{
    const qreal preferred = ShellPreferences::sidePanelWidth().value();
    const qreal own = SidePanelWidth::reserve(availableWidth(), preferred, true, false);
    return m_panelShown * own * (1 - m_panelExpansion);
}

void MainView::relayout()
{
    const int w = width();
    const int h = height();
    m_background->setGeometry(rect());

    const qreal shown = m_sidebarShown;
    const int leading = int(std::round(sidebarWidth * shown));
    // The column keeps its full width and only moves, so its contents are not laid out again on
    // each step of the slide.
    m_sidebarColumn->setGeometry(leading - sidebarWidth, 0, sidebarWidth, h);

    // This follows the stored collapsed state and not the moving fraction, so it has its final
    // value from the start of a slide.
    const qreal available = availableWidth();
    const qreal reserve = sidePanelReserve();
    // The detail area does not shrink below 440 points, or below the available width if that is
    // less. With a window of 900, a leading edge of 260 and a reserve of 300, only 340 would
    // remain; the width becomes 440 and its last 100 points lie under the panel.
    const int minimum = int(std::min<qreal>(available, 440));
    const int detailWidth = std::max(minimum, int(w - leading - reserve));
    m_detail->setGeometry(leading, 0, detailWidth, h);
    if (m_detailScreen)
        m_detailScreen->setGeometry(m_detail->rect());

    if (m_sidePanelHost) {
        const qreal own = SidePanelWidth::reserve(available, ShellPreferences::sidePanelWidth().value(), true, false);
        // Goes from the panel's own width to the whole available width: 400 and 1000 at an
        // expansion of 0.5 give 700. Sliding changes only the position, so the panel enters at
        // full size.
        const int panel = int(std::round(own + (available - own) * m_panelExpansion));
        m_sidePanelHost->setGeometry(w - int(std::round(panel * m_panelShown)), 0, panel, h);
        m_sidePanelHost->raise();
    }
    // The stacking order is set anew on each pass: the panel over the detail area, the sidebar
    // over the panel, the floating row on top.
    m_sidebarColumn->raise();
    if (m_windowChrome)
        m_windowChrome->raise();
}

void MainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A change of height alone does not run the width rule. The rule comes before relayout(), so
    // the layout already uses the state it chose.
    if (width() != m_lastWidth) {
        m_lastWidth = width();
        applyAdaptiveRule();
    }
    relayout();
}

void MainView::applyAdaptiveRule()
{
    // Any other decision leaves the sidebar as it is.
    const auto decision = m_adaptive.update(width(), sidebarCollapsed());
    if (decision == AdaptiveSidebar::Decision::Collapse)
        setSidebarCollapsed(true);
    else if (decision == AdaptiveSidebar::Decision::Expand)
        setSidebarCollapsed(false);
}

void MainView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_laidOut) {
        m_laidOut = true;
        // Remembered here so that a later resize event with the same width does not run the rule
        // again.
        m_lastWidth = width();
        applyAdaptiveRule();
        relayout();
    }
    if (!m_started) {
        // Show events come again each time the window reappears, so the flag keeps the loading to
        // the first one. The coroutine goes on after its local task handle is destroyed.
        m_started = true;
        auto task = start();
    }
}

// ---- Detail area ---------------------------------------------------------------------------

std::optional<QString> MainView::consumePendingMessage()
{
    // Read and cleared in one step, so the message goes to one screen only; a second call gets an
    // empty optional unless a new message was set.
    std::optional<QString> text = m_agentsVM->navigation().pendingFirstMessage();
    m_agentsVM->navigation().setPendingFirstMessage(std::nullopt);
    return text;
}

void MainView::scheduleDetailSync()
{
    // A burst of model signals leads to one sync, run from the event loop once the handlers have
    // returned. If syncDetailNow() comes first, it clears the flag and the queued timer does
    // nothing.
    if (m_detailSyncPending)
        return;
    m_detailSyncPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_detailSyncPending)
            syncDetail();
    });
}

void MainView::syncDetailNow()
{
    syncDetail();
}

void MainView::syncDetail()
{
    m_detailSyncPending = false;
    const AgentListViewModel& vm = *m_agentsVM;
    const DetailScreenRegistry::Entry* entry = DetailScreens::all().find(vm.navigation().detailScreen());
    // The key tells one screen from another. No matching entry and an entry with an empty key both
    // mean that there is nothing to show.
    const QString key = entry ? entry->key(vm.navigation()) : QString();
    const DetailKind kind = key.isEmpty() ? DetailKind::None : vm.navigation().detailScreen();
    // The same screen stays: an open conversation is not rebuilt by other changes.
    if (key == m_detailKey && (m_detailScreen || kind == DetailKind::None))
        return;

    // A screen that held the focus hands it to the one replacing it (a chat created from
    // the composer, say): it must not fall through to the sidebar's search field.
    QWidget* focused = QApplication::focusWidget();
    const bool detailHadFocus = focused && m_detail->isAncestorOf(focused);
    // The old screen stays until the new one is in place. The guarded pointer turns null if it is
    // deleted in the meantime.
    QPointer<QWidget> previous = m_detailScreen;
    m_detailScreen = nullptr;
    m_detailKey = key;
    m_detailKind = kind;
    QWidget* screen = nullptr;
    // A kind other than None requires a non-empty key, which only a found entry can give, so the
    // entry is valid here.
    if (kind != DetailKind::None)
        screen = entry->make(DetailScreenContext{m_agentsVM->navigation(), m_session, *m_chatModels, *m_projectModels,
                                                 *m_sidePanel, [this] { return consumePendingMessage(); },
                                                 signOutLater(), [this] { openSettings(); }});
    if (screen) {
        screen->setParent(m_detail);
        screen->setGeometry(m_detail->rect());
        screen->show();
        m_detailScreen = screen;
    }
    // With no new screen, the bare detail area takes the focus.
    if (detailHadFocus)
        (screen ? screen : m_detail)->setFocus(Qt::OtherFocusReason);
    if (previous) {
        // Hidden now but deleted later, so code of the old screen that may still be on the call
        // stack can finish.
        previous->hide();
        previous->deleteLater();
    }
    Q_EMIT detailChanged();
}

// Moves a fraction to its target. The fraction is the same member that valueChanged writes, so an
// interrupted animation continues from where it stands: a panel closed at 0.6 slides from 0.6 to
// 0. A running animation with the same target is left alone.
void MainView::animatePanel(QVariantAnimation& animation, qreal& value, qreal target)
{
    if (animation.state() == QAbstractAnimation::Running && animation.endValue().toReal() == target)
        return;
    animation.stop();
    if (m_reduceMotion || !isVisible() || value == target) {
        value = target;
        relayout();
        // No finished signal comes when the value is set directly, so the closed panel is removed
        // from here.
        if (&animation == &m_panelSlide)
            removeClosedSidePanel();
        return;
    }
    animation.setStartValue(value);
    animation.setEndValue(target);
    animation.start();
}

void MainView::syncSidePanel()
{
    // The host is made with the first content and outlives it: while the panel slides out it
    // stays, and content that arrives meanwhile turns the same host back. Only
    // removeClosedSidePanel() takes it away.
    const bool hasContent = m_sidePanel->content().has_value();
    if (hasContent && !m_sidePanelHost) {
        m_sidePanelHost = new SidePanelHost(*m_sidePanel, this);
        // Given as a function, so the host can ask for the current width after the window or
        // sidebar has changed.
        m_sidePanelHost->setAvailableWidth([this] { return double(availableWidth()); });
        m_sidePanelHost->show();
    }
    // A panel reopened expanded opens at its full width.
    if (hasContent && m_panelShown == 0)
        m_panelExpansion = m_sidePanel->isExpanded() ? 1 : 0;
    animatePanel(m_panelSlide, m_panelShown, hasContent ? 1 : 0);
}

void MainView::syncSidePanelExpansion()
{
    animatePanel(m_panelGrowth, m_panelExpansion, m_sidePanel->isExpanded() ? 1 : 0);
}

void MainView::removeClosedSidePanel()
{
    // Runs at the end of each slide, also of an opening one, so it goes on only when the content
    // is gone and the fraction has reached 0.
    if (m_sidePanel->content() || !m_sidePanelHost || m_panelShown > 0)
        return;
    m_sidePanelHost->hide();
    m_sidePanelHost->deleteLater();
    m_sidePanelHost = nullptr;
    relayout();
}

// ---- Signals -------------------------------------------------------------------------------

void MainView::subscribe()
{
    AgentListViewModel* vm = m_agentsVM.get();
    // Each of these may change which screen is wanted. They only schedule a sync, and an unchanged
    // key keeps the present screen. The list needs pointers of one type, so a signal with other
    // parameters needs its own connect.
    for (auto signal :
         {&DirectoryNavigation::creatingProjectChanged, &DirectoryNavigation::selectedProjectSlugChanged,
          &DirectoryNavigation::creatingAgentChanged, &DirectoryNavigation::composingNewChatChanged,
          &DirectoryNavigation::showingMarketplaceChanged, &DirectoryNavigation::selectedIdChanged,
          &DirectoryNavigation::pendingHireTeamChanged, &DirectoryNavigation::pendingHireProjectChanged,
          &DirectoryNavigation::pendingCreateProjectChanged, &DirectoryNavigation::tabChanged})
        connect(&vm->navigation(), signal, this, &MainView::scheduleDetailSync);
    for (auto signal : {&AgentDirectory::agentsChanged, &AgentDirectory::sectionsChanged,
                        &AgentDirectory::allTeamItemsChanged, &AgentDirectory::localModelChatIdsChanged})
        connect(&vm->directory(), signal, this, &MainView::scheduleDetailSync);

    // The second connection of this signal: it corrects the navigation at once, while the
    // scheduled sync runs later and sees the corrected state.
    connect(&vm->navigation(), &DirectoryNavigation::tabChanged, this, &MainView::onTabChanged);
    connect(&vm->navigation(), &DirectoryNavigation::selectedIdChanged, this, [this] {
        if (const auto id = m_agentsVM->navigation().selectedId())
            m_agentsVM->directory().clearUnread(*id);
    });
    connect(m_sidePanel, &SidePanelModel::contentChanged, this, &MainView::syncSidePanel);
    // The panel's handle stores each width it is dragged to.
    ShellPreferences::sidePanelWidth().observe(this, [this] { relayout(); });
    connect(m_sidePanel, &SidePanelModel::isExpandedChanged, this, &MainView::syncSidePanelExpansion);

    connect(&m_session, &SessionViewModel::stateChanged, this, [this] {
        if (m_session.status() == SessionViewModel::Status::LoggedIn)
            keepWarm();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            keepWarm();
    });

    // The application's notifications reach the directory and the side panel through
    // the router.
    m_notifications = std::make_unique<DirectoryNotificationRouter>(*m_agentsVM, *m_sidePanel);
}

void MainView::onTabChanged()
{
    DirectoryNavigation& vm = m_agentsVM->navigation();
    const SidebarTab tab = vm.tab();
    // Leaving a tab drops what was begun in it. Going from Agents to Chat ends the creation of an
    // employee, closes any project and, if nothing is selected, selects the default backend. The
    // Projects tab returns early, so it keeps its project and the selection.
    if (tab != SidebarTab::Agents)
        vm.setCreatingAgent(false);
    if (tab != SidebarTab::Chat)
        vm.setComposingNewChat(false);
    if (tab == SidebarTab::Projects)
        return;
    vm.setCreatingProject(false);
    vm.setSelectedProjectSlug(std::nullopt);
    if (!vm.selectedId())
        if (const auto fallback = vm.defaultBackend())
            vm.setSelectedId(fallback->id());
}

// Called on each session state change while logged in and each time the application becomes
// active; the session decides whether anything is needed.
void MainView::keepWarm()
{
    auto task = m_session.keepWarmIfNeeded();
}

std::function<void()> MainView::signOutLater()
{
    // The returned function holds a guarded pointer to the session and nothing of this view, so it
    // can still be called after the view is gone. The check inside the timer skips a session
    // destroyed in the meantime.
    QPointer<SessionViewModel> session(&m_session);
    // Signing out removes this view; it happens after the caller's own code returns.
    return [session] {
        QTimer::singleShot(0, session, [session] {
            if (session)
                session->handleUnauthorized();
        });
    };
}

QCoro::Task<void> MainView::start()
{
    // Taken before the first suspension: the view can be destroyed during the wait, and neither
    // the directory nor any member may be used then.
    const Lifetime::Watch watch = m_lifetime.watch();
    AgentListViewModel* vm = m_agentsVM.get();
    // Set before the first request, so that one can already lead to a sign-out.
    vm->directory().setOnUnauthorized(signOutLater());
    auto projects = vm->directory().loadProjects(false);
    co_await projects;
    if (!watch)
        co_return;
    // A list the session fetched ahead saves a request; without one the directory loads its own.
    // Nothing of the view is used after either wait, so the watch is not tested again.
    std::optional<AgentsListResponse> prefetched = m_session.takePrefetchedAgents();
    if (!prefetched) {
        auto load = vm->directory().load();
        co_await load;
    } else {
        auto apply = vm->directory().applyFetched(std::move(*prefetched));
        co_await apply;
    }
}
