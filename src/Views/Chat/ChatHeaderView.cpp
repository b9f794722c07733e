/*
 * Builds the chat's top band twice, as a full row and a compact row, and shows the one that suits
 * the width. A change in the screen's or the chat's state leads to rebuild, which replaces both
 * rows and then calls chooseRow; a resize or a sidebar change measures the existing rows again.
 * When the full row is too wide, fitCompactRow hides compact pills from the end, and the More menu
 * offers them through m_overflowable. A panel's pill and its menu entry share one open function,
 * which ends in showPopover, where the previous popover is closed first.
 */
#include "Views/Chat/ChatHeaderView.h"

#include "ViewModels/Artifacts/ChatArtifactsPanelModel.h"
#include "ViewModels/Chat/ChatScreenModel.h"
#include "ViewModels/Conversation/ChatViewModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Media/AvatarView.h"
#include "Views/Artifacts/ChatArtifactsPanel.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/PlaceholderPanel.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Workers/WorkerRunControls.h"
#include "Views/Widgets/Symbols.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

constexpr int topMargin = 14;
constexpr int bottomMargin = 10;
constexpr int trailingMargin = 20;

} // namespace

ChatHeaderView::ChatHeaderView(ChatScreenModel& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ChatViewModel& chat = m_screen.chat();
    for (auto signal : {&ChatViewModel::backendChanged, &ChatViewModel::rosterChanged,
                        &ChatViewModel::rosterAgentIDsChanged, &ChatViewModel::isThinkingChanged})
        connect(&chat, signal, this, &ChatHeaderView::rebuild);
    connect(&m_screen, &ChatScreenModel::liveSessionChanged, this, &ChatHeaderView::rebuild);
    // The popover is a child of the header, not of a row, so a rebuild leaves it open; it takes
    // this signal, or the next popover, to close it from here.
    connect(&m_screen, &ChatScreenModel::headerPopoversDismissed, this, &ChatHeaderView::closePopover);
    connect(&m_screen, &ChatScreenModel::voiceAvailableChanged, this, &ChatHeaderView::rebuild);

    // The shortcut belongs to the header itself, so it outlives the rows that rebuild throws away.
    auto* browser = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    browser->setContext(Qt::WindowShortcut);
    connect(browser, &QShortcut::activated, this, [this] { m_screen.toggleBrowser(); });
    // Both row pointers must be set from here on: sizeHint, chooseRow and the lookups use them
    // without a null check.
    rebuild();
}

ChatHeaderView::~ChatHeaderView()
{
    // Deleted here, while the header's members still exist, rather than with the other children in
    // the base destructor. The pointer is null when no popover is left, and deleting null does
    // nothing.
    delete m_popover.data();
}

void ChatHeaderView::setSidebarCollapsed(bool collapsed)
{
    if (m_sidebarCollapsed == collapsed)
        return;
    m_sidebarCollapsed = collapsed;
    // The leading margin is part of sizeHint, so a parent layout has to ask again. The row also
    // has 152 pixels less or more (172 against 20), which can switch it between full and compact
    // without any resize.
    updateGeometry();
    chooseRow();
}

int ChatHeaderView::leadingMargin() const
{
    return m_sidebarCollapsed ? collapsedSidebarInset : leadingInset;
}

void ChatHeaderView::rebuild()
{
    // Later: a press on a pill of the old row may be what changed the state.
    for (QWidget* old : {m_full, m_compactRow})
        if (old) {
            old->hide();
            old->deleteLater();
        }
    // The entries point at pills of the old compact row, so they go before buildRow(true) fills
    // the list again.
    m_overflowable.clear();
    m_overflow = nullptr;
    m_full = buildRow(false);
    m_compactRow = buildRow(true);
    // Needs both new rows, since it looks up a Browser pill in each. chooseRow comes after it and
    // measures the finished rows.
    refreshBrowserPill();
    chooseRow();
    updateGeometry();
}

HeaderPillButton* ChatHeaderView::makePill(const QString& symbol, const QString& label, bool compact)
{
    auto* pill = new HeaderPillButton;
    pill->setSymbol(symbol);
    pill->setText(label);
    pill->setCompact(compact);
    // The label doubles as the object name, by which pill() and refreshBrowserPill find the pill.
    // The text is set on compact pills too, because the overflow menu takes its labels from it.
    pill->setObjectName(label);
    return pill;
}

// Builds one hidden row from the screen's present state. Only the compact build registers overflow
// entries, and it does so in the order the pills stand in the row.
QWidget* ChatHeaderView::buildRow(bool compact)
{
    auto* rowWidget = new QWidget(this);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(compact ? 6 : 10);
    const bool team = m_screen.isTeam();
    const QString name = m_screen.displayName();

    row->addWidget(new AvatarView(m_screen.avatarUrl(), name, 24, false));
    auto* title = new TokenLabel(name);
    title->setObjectName(QStringLiteral("chatTitle"));
    title->setFont(AppFonts::inter(13, QFont::DemiBold));
    title->setColor(Theme::textPrimary);
    row->addWidget(title);

    if (m_screen.offersCall()) {
        HeaderPillButton* call = makePill(QStringLiteral("phone.fill"), QStringLiteral("Call"), compact);
        connect(call, &QAbstractButton::clicked, this, [this] { m_screen.setShowCall(true); });
        row->addWidget(call);
        if (compact)
            addOverflowable(call, [this](QWidget*) { m_screen.setShowCall(true); });
    }
    if (!team)
        addConnectionControls(row, compact);
    const QString subtitle = name;
    // An employee has a Memory pill in every case; a team gets one only when its roster has
    // entries.
    if (!team) {
        addPanelPill(row, compact, QStringLiteral("brain"), QStringLiteral("Memory"), {560, 660});
    } else if (!m_screen.rosterEntries().isEmpty()) {
        addPanelPill(row, compact, QStringLiteral("brain"), QStringLiteral("Memory"), {560, 660});
    }
    HeaderPillButton* artifacts = makePill(QStringLiteral("square.stack"), QStringLiteral("Artifacts"), compact);
    // The anchor differs by route: a click on the pill places the popover under that pill, while
    // the menu passes the More pill, because the hidden one has no useful place on screen.
    connect(artifacts, &QAbstractButton::clicked, this, [this, artifacts] { openArtifacts(artifacts); });
    row->addWidget(artifacts);
    if (compact)
        addOverflowable(artifacts, [this](QWidget* anchor) { openArtifacts(anchor); });
    if (!team) {
        addPanelPill(row, compact, QStringLiteral("person.2"), QStringLiteral("Contacts"), {560, 660});
        addPanelPill(row, compact, QStringLiteral("calendar"), QStringLiteral("Calendar"), {520, 620});
        addPanelPill(row, compact, QStringLiteral("chart.bar"), QStringLiteral("Metrics"), {520, 620});
    }
    if (team)
        addRoster(row, compact);
    // Left out of the compact row to save width, so thinkingLabel() is null there. The label
    // widens the full row, so the start of a reply can itself tip the header into compact.
    if (m_screen.chat().isThinking() && !compact) {
        auto* thinking = new TokenLabel(thinkingText.toUpper());
        thinking->setObjectName(QStringLiteral("thinking"));
        thinking->setFont(AppFonts::mono(10));
        thinking->setTracking(1.2);
        thinking->setColor(Theme::textFaint);
        row->addWidget(thinking);
    }
    if (compact) {
        m_overflow = makePill(QStringLiteral("ellipsis"), QStringLiteral("More"), true);
        // Replaces the name makePill gave it, so pill("More") finds nothing.
        m_overflow->setObjectName(QStringLiteral("headerOverflow"));
        connect(m_overflow, &QAbstractButton::clicked, this, &ChatHeaderView::showOverflowMenu);
        // Hidden explicitly before it joins the row, so that showing the row does not show it too;
        // fitCompactRow decides when it appears.
        m_overflow->hide();
        row->addWidget(m_overflow);
    }
    row->addSpacing(compact ? 6 : 12);
    // The stretch takes the spare width and pushes the run controls, Live and Browser to the right
    // edge. These are not registered as overflowable, so they stay in the row at any width.
    row->addStretch(1);
    if (WorkerRunViewModel* run = m_screen.workerRun())
        row->addWidget(new WorkerRunControls(*run, m_screen.chat(), compact));
    if (m_screen.hasLiveSession()) {
        // The live browser view comes with its own screens; until then the pill says so.
        HeaderPillButton* live = makePill(QStringLiteral("dot.radiowaves.left.and.right"), QStringLiteral("Live"), compact);
        live->setTint(Theme::green);
        PlainToolTip::set(*live, QStringLiteral("Watch %1 working in the cloud browser").arg(name));
        connect(live, &QAbstractButton::clicked, this, [this, live] {
            // Asked again at the click, as the session may have ended since the row was built.
            if (m_screen.hasLiveSession())
                openPopover(live, QStringLiteral("Live"), m_screen.displayName(), {420, 520});
        });
        row->addWidget(live);
    }
    HeaderPillButton* browser = makePill(QStringLiteral("sidebar.trailing"), QStringLiteral("Browser"), compact);
    connect(browser, &QAbstractButton::clicked, this, [this] { m_screen.toggleBrowser(); });
    row->addWidget(browser);
    // Neither row shows itself; chooseRow picks one once both are built.
    rowWidget->hide();
    return rowWidget;
}

void ChatHeaderView::addPanelPill(QHBoxLayout* row, bool compact, const QString& symbol, const QString& label,
                                  QSize size)
{
    HeaderPillButton* pill = makePill(symbol, label, compact);
    // Label and size are captured by value because the function outlives this call in the click
    // handler and the overflow list. The backend, name and roster are read when it runs, so the
    // popover matches the chat of that moment.
    const auto open = [this, label, size](QWidget* anchor) {
        const bool employeeMemory = label == QLatin1String("Memory") && !m_screen.chat().backend().team();
        const bool teamMemory = label == QLatin1String("Memory") && m_screen.chat().backend().team();
        // Memory uses the employee's or the team's maker if that one is set. Without it, and for
        // every other label, a placeholder popover opens.
        if (employeeMemory && m_makeMemoryPanel)
            showPopover(m_makeMemoryPanel(m_screen.chat().backend().id(), m_screen.displayName()), anchor, size);
        else if (teamMemory && m_makeTeamMemoryPanel)
            showPopover(m_makeTeamMemoryPanel(m_screen.rosterEntries()), anchor, size);
        else
            openPopover(anchor, label, m_screen.displayName(), size);
    };
    connect(pill, &QAbstractButton::clicked, this, [pill, open] { open(pill); });
    row->addWidget(pill);
    if (compact)
        addOverflowable(pill, open);
}

void ChatHeaderView::addOverflowable(HeaderPillButton* pill, std::function<void(QWidget* anchor)> open)
{
    // The order of calls matters: fitCompactRow hides from the end of this list, so what is added
    // last leaves the row first.
    m_overflowable.append({pill, std::move(open)});
}

void ChatHeaderView::addConnectionControls(QHBoxLayout* row, bool compact)
{
    // The employee's e-mail, phone and online-service connections come with their own
    // panels; until then each pill opens a popover that says so.
    auto* controls = new QWidget;
    controls->setObjectName(QStringLiteral("connectionControls"));
    auto* line = new QHBoxLayout(controls);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // Passing the inner line makes `controls` the parent of these pills instead of the row.
    // fitCompactRow relies on that difference to hide the container once its pills are gone.
    addPanelPill(line, compact, QStringLiteral("envelope"), QStringLiteral("Email"), {420, 520});
    addPanelPill(line, compact, QStringLiteral("phone.badge.plus"), QStringLiteral("Phone"), {420, 520});
    addPanelPill(line, compact, QStringLiteral("square.grid.2x2"), QStringLiteral("Services"), {420, 520});
    row->addWidget(controls);
}

// Adds up to six member buttons, or three when compact, then a counter for the rest. Nine members
// give six and "+3" in the full row, three and "+6" in the compact one; two members give two
// buttons and no counter.
void ChatHeaderView::addRoster(QHBoxLayout* row, bool compact)
{
    const QList<ChatScreenModel::RosterEntry> entries = m_screen.rosterEntries();
    if (entries.isEmpty())
        return;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("roster"));
    auto* line = new QHBoxLayout(block);
    line->setContentsMargins(2, 0, 0, 0);
    line->setSpacing(4);
    const int shown = std::min<int>(compact ? compactRosterShown : rosterShown, int(entries.size()));
    for (int i = 0; i < shown; ++i) {
        const ChatScreenModel::RosterEntry& entry = entries.at(i);
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("rosterMember"));
        button->setAutoRaise(true);
        button->setFixedSize(24, 24);
        button->setCursor(Qt::PointingHandCursor);
        PlainToolTip::set(*button, QStringLiteral("Open @%1 \u2014 solo chat and memory").arg(entry.handle));
        auto* avatar = new AvatarView(entry.avatar, entry.handle, 20, false, button);
        // The avatar lies on top of the button and would otherwise take the mouse press. Moving it
        // by 2 centres its 20 pixels in the button's 24.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        avatar->move(2, 2);
        // The id is copied, since `entries` is gone by the time of the click.
        connect(button, &QAbstractButton::clicked, this, [this, id = entry.id] { m_screen.openAgent(id); });
        line->addWidget(button);
    }
    if (entries.size() > shown) {
        auto* counter = new PlainLabel(QStringLiteral("+%1").arg(entries.size() - shown));
        counter->setObjectName(QStringLiteral("rosterCounter"));
        counter->setFont(AppFonts::mono(10));
        QPalette faint = counter->palette();
        faint.setColor(QPalette::WindowText, Theme::textFaint.on(this));
        counter->setPalette(faint);
        PlainToolTip::set(*counter, QStringLiteral("%1 members \u2014 full roster in the sidebar").arg(entries.size()));
        line->addWidget(counter);
    }
    row->addWidget(block);
}

void ChatHeaderView::openPopover(QWidget* anchor, const QString& title, const QString& subtitle, QSize size)
{
    auto* panel = new PlaceholderPanel(title, subtitle + QStringLiteral(" \u2014 ") + panelPendingText);
    QFrame* frame = showPopover(panel, anchor, size);
    // Set afterwards because the frame exists only once showPopover returns. The panel is by then
    // a child of the frame, so the plain pointer holds for as long as the panel lives.
    panel->setOnClose([frame] { frame->close(); });
}

void ChatHeaderView::openArtifacts(QWidget* anchor)
{
    showPopover(new ChatArtifactsPanel(m_screen.makeArtifactsPanel()), anchor, std::nullopt);
}

// Takes ownership of `content`: the layout makes it a child of the frame, and the frame deletes
// itself when closed, be it by closePopover, by the panel or by a click outside.
QFrame* ChatHeaderView::showPopover(QWidget* content, QWidget* anchor, std::optional<QSize> size)
{
    closePopover();
    auto* frame = new QFrame(this, Qt::Popup);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setObjectName(QStringLiteral("headerPopover"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    if (size)
        frame->resize(*size);
    else
        column->setSizeConstraint(QLayout::SetFixedSize); // the content's own size
    column->addWidget(content);
    // The popover's top left corner sits 6 pixels below the anchor's bottom left one, in screen
    // coordinates as a popup is a window of its own.
    frame->move(anchor->mapToGlobal(QPoint(0, anchor->height() + 6)));
    m_popover = frame;
    frame->show();
    return frame;
}

void ChatHeaderView::closePopover()
{
    // The deletion that follows a close waits for the event loop, so m_popover can still point at
    // the closed frame for a moment; showPopover overwrites it straight away.
    if (m_popover)
        m_popover->close();
}

void ChatHeaderView::refreshBrowserPill()
{
    SidePanelModel* panel = m_screen.sidePanel();
    // No side panel at all counts as not showing.
    const bool showing = panel && panel->content().has_value();
    for (QWidget* row : {m_full, m_compactRow}) {
        // Used unchecked: buildRow ends every row with a pill of this name, and that has to stay
        // so.
        auto* pill = row->findChild<HeaderPillButton*>(QStringLiteral("Browser"));
        pill->setTint(showing ? Theme::textPrimary : Theme::textSecondary);
        PlainToolTip::set(*pill, showing ? QStringLiteral("Hide browser panel (Ctrl+T)")
                                         : QStringLiteral("Show browser panel (Ctrl+T)"));
    }
}

// Picks the row for the current width and places it by hand, as the header has no layout of its
// own. With a width of 1000 and the sidebar open, 1000 - 20 - 20 leaves 960: a full row of 960
// still fits, one of 961 gives way to the compact row.
void ChatHeaderView::chooseRow()
{
    const int available = width() - leadingMargin() - trailingMargin;
    m_compact = m_full->sizeHint().width() > available;
    QWidget* shown = m_compact ? m_compactRow : m_full;
    QWidget* hidden = m_compact ? m_full : m_compactRow;
    hidden->hide();
    // With the full row showing, the limit is boundless, so every compact pill is restored and
    // More is hidden. It runs before the height is read, because hiding pills may change it.
    fitCompactRow(m_compact ? available : std::numeric_limits<int>::max());
    const int height = shown->sizeHint().height();
    shown->setGeometry(leadingMargin(), topMargin, std::max(available, 0), height);
    shown->show();
}

void ChatHeaderView::fitCompactRow(int available)
{
    // Back to every pill, then off from the end until the row's least width fits (the name
    // gives way first: it is cut at its end).
    for (const Overflowable& entry : std::as_const(m_overflowable))
        entry.pill->setVisible(true);
    m_overflow->setVisible(false);
    QLayout* layout = m_compactRow->layout();
    // Measures the row as it would be with the present pills. The layouts cache their sizes, so
    // they are invalidated here instead of waiting for a later layout pass, inner containers
    // before the row that holds them.
    const auto fits = [&] {
        // A container whose pills all moved (the connection pills) leaves no gap behind.
        for (const Overflowable& entry : std::as_const(m_overflowable)) {
            QWidget* holder = entry.pill->parentWidget();
            if (holder != m_compactRow) {
                const QList<HeaderPillButton*> pills =
                    holder->findChildren<HeaderPillButton*>(QString(), Qt::FindDirectChildrenOnly);
                // isHidden tells whether the pill itself was hidden. isVisible would be false for
                // every pill while the row is still hidden, and would drop the container wrongly.
                holder->setVisible(std::any_of(pills.begin(), pills.end(),
                                               [](HeaderPillButton* p) { return !p->isHidden(); }));
                holder->layout()->invalidate();
            }
        }
        layout->invalidate();
        return layout->minimumSize().width() <= available;
    };
    // More takes up width as well, so hiding the first pill may gain nothing. With pills and More
    // each 30 wide, spacing 6, a least width of 470 and 400 available: Metrics gives way to More
    // (470), then Calendar goes (434), then Contacts (398), which fits.
    for (qsizetype hide = m_overflowable.size() - 1; hide >= 0 && !fits(); --hide) {
        m_overflowable.at(hide).pill->setVisible(false);
        m_overflow->setVisible(true);
    }
}

QStringList ChatHeaderView::overflowLabels() const
{
    QStringList labels;
    if (!m_compact)
        return labels;
    for (const Overflowable& entry : m_overflowable)
        if (entry.pill->isHidden())
            labels << entry.pill->text();
    return labels;
}

// Opens the panel of a pill that is still in overflow. A label whose pill has meanwhile returned
// to the row, or vanished, matches nothing and does nothing.
void ChatHeaderView::openOverflowEntry(const QString& label)
{
    for (const Overflowable& entry : std::as_const(m_overflowable))
        if (entry.pill->isHidden() && entry.pill->text() == label) {
            entry.open(m_overflow);
            return;
        }
}

void ChatHeaderView::showOverflowMenu()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Overflowable& entry : std::as_const(m_overflowable)) {
        if (!entry.pill->isHidden())
            continue;
        const QString label = entry.pill->text();
        QAction* action =
            menu->addAction(Symbols::icon(entry.pill->symbol(), Theme::textSecondary.on(this), 14), label);
        // Captures the label rather than the entry, since a rebuild while the menu is open
        // replaces the whole list.
        connect(action, &QAction::triggered, this, [this, label] { openOverflowEntry(label); });
    }
    // popup returns at once, so the menu has to live on the heap and delete itself on closing.
    menu->popup(m_overflow->mapToGlobal(QPoint(0, m_overflow->height() + 6)));
}

HeaderPillButton* ChatHeaderView::pill(const QString& label) const
{
    // A pill moved into the overflow menu is still found here, because it is hidden and not
    // removed from the row.
    return (m_compact ? m_compactRow : m_full)->findChild<HeaderPillButton*>(label);
}

QList<QAbstractButton*> ChatHeaderView::rosterButtons() const
{
    QList<QAbstractButton*> buttons;
    for (QToolButton* b : (m_compact ? m_compactRow : m_full)->findChildren<QToolButton*>(QStringLiteral("rosterMember")))
        buttons.append(b);
    return buttons;
}

QLabel* ChatHeaderView::rosterCounter() const
{
    return (m_compact ? m_compactRow : m_full)->findChild<QLabel*>(QStringLiteral("rosterCounter"));
}

TokenLabel* ChatHeaderView::titleLabel() const
{
    return (m_compact ? m_compactRow : m_full)->findChild<TokenLabel*>(QStringLiteral("chatTitle"));
}

TokenLabel* ChatHeaderView::thinkingLabel() const
{
    return (m_compact ? m_compactRow : m_full)->findChild<TokenLabel*>(QStringLiteral("thinking"));
}

// The width asked for is exactly what chooseRow needs to keep the full row. The extra 1 in the
// height is the line that paintEvent draws at the bottom: a row 28 high gives 28 + 14 + 10 + 1 =
// 53.
QSize ChatHeaderView::sizeHint() const
{
    const int rowHeight = std::max(m_full->sizeHint().height(), m_compactRow->sizeHint().height());
    return {m_full->sizeHint().width() + leadingMargin() + trailingMargin, rowHeight + topMargin + bottomMargin + 1};
}

QSize ChatHeaderView::minimumSizeHint() const
{
    // A least width of 0 lets a layout squeeze the header below its full row, without which the
    // compact row would hardly come into use.
    return {0, sizeHint().height()};
}

void ChatHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseRow();
}

void ChatHeaderView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), Theme::borderSoft.on(this));
}
