/*
 * Builds a chat's header as two complete rows, one full and one compact, and shows whichever fits
 * the current width. Changes in the chat or screen model rebuild both rows, move open popovers
 * from the old pills to the new ones, and only then discard the old rows. In the compact row,
 * pills that still do not fit are hidden from the end and offered through a "More" menu. Pills are
 * found again by object name, which ties together the handover, the lookups and the browser pill's
 * refresh.
 */
#include "Views/ChatScreen/ChatHeaderView.h"

#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/ChatScreen/ChatArtifactsPanel.h"
#include "Views/Media/AvatarView.h"
#include "Views/Tools/HeaderPillPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Workers/WorkerRunControls.h"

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
    // These signals share one signature, so they can be connected in a loop. Each can change which
    // pills or names a row holds, hence a full rebuild rather than a partial update.
    for (auto signal : {&ChatViewModel::backendChanged, &ChatViewModel::rosterChanged,
                        &ChatViewModel::rosterAgentIDsChanged, &ChatViewModel::isThinkingChanged})
        connect(&chat, signal, this, &ChatHeaderView::rebuild);
    connect(&m_screen, &ChatScreenModel::liveSessionChanged, this, &ChatHeaderView::rebuild);
    connect(&m_screen, &ChatScreenModel::voiceAvailableChanged, this, &ChatHeaderView::rebuild);

    auto* browser = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    // Window context lets Ctrl+T work wherever the focus is in the window, not just inside the
    // header.
    browser->setContext(Qt::WindowShortcut);
    connect(browser, &QShortcut::activated, this, [this] { m_screen.toggleBrowser(); });
    // Both rows must exist before a size hint or a resize is asked for, as those use the row
    // pointers unchecked.
    rebuild();
}

ChatHeaderView::~ChatHeaderView() = default; // the pills close their own popovers as they go

void ChatHeaderView::setSidebarCollapsed(bool collapsed)
{
    if (m_sidebarCollapsed == collapsed)
        return;
    m_sidebarCollapsed = collapsed;
    // The leading margin is part of the size hint and also of the width left for the row, so the
    // layout is told and the row is chosen anew.
    updateGeometry();
    chooseRow();
}

int ChatHeaderView::leadingMargin() const
{
    return m_sidebarCollapsed ? collapsedSidebarInset : leadingInset;
}

// Replaces both rows in a fixed order: remember the old ones, build and place the new ones, hand
// over open popovers, then retire the old.
void ChatHeaderView::rebuild()
{
    QWidget* oldFull = m_full;
    QWidget* oldCompact = m_compactRow;
    QAbstractButton* oldOverflow = m_overflow;
    // The entries point at pills of the old compact row. They must go before buildRow(true)
    // appends the new ones, or fitting would touch pills about to be deleted.
    m_overflowable.clear();
    m_overflow = nullptr;
    m_full = buildRow(false);
    m_compactRow = buildRow(true);
    refreshBrowserPill();
    chooseRow();
    updateGeometry();
    // Comes after chooseRow, which settles whether the new "More" pill is visible, and before the
    // old pills go, since they close their popovers with them.
    handOverPopovers(oldFull, oldCompact, oldOverflow);
    // Later: a press on a pill of the old row may be what changed the state.
    for (QWidget* old : {oldFull, oldCompact})
        if (old) {
            old->hide();
            old->deleteLater();
        }
}

// Matches full row with full row and compact with compact, then pairs pills by object name. On the
// first build there are no old rows and nothing happens.
void ChatHeaderView::handOverPopovers(QWidget* oldFull, QWidget* oldCompact, QAbstractButton* oldOverflow)
{
    for (auto [old, now] : {std::pair{oldFull, m_full}, std::pair{oldCompact, m_compactRow}}) {
        if (!old)
            continue;
        now->layout()->activate(); // the new pills' places, for the popovers' arrows
        for (HeaderPillPanel* was : old->findChildren<HeaderPillPanel*>()) {
            if (!was->isOpen())
                continue;
            HeaderPillPanel* is = now->findChild<HeaderPillPanel*>(was->objectName());
            if (!is)
                continue; // that pill is gone, and its popover with it
            // A popover opened through "More" hangs on that button instead of its own pill. It
            // moves to the new "More" only if that one is visible; otherwise a null anchor is
            // passed.
            const bool onMore = oldOverflow && was->popover()->anchor() == oldOverflow;
            is->takeOver(*was, onMore && m_overflow && m_overflow->isVisible() ? m_overflow : nullptr);
        }
    }
}

// The label doubles as the object name, so renaming a pill also changes what pill() and
// refreshBrowserPill() must look for. The pill has no parent until a layout takes it.
HeaderPillButton* ChatHeaderView::makePill(const QString& symbol, const QString& label, bool compact)
{
    auto* pill = new HeaderPillButton;
    pill->setSymbol(symbol);
    pill->setText(label);
    pill->setCompact(compact);
    pill->setObjectName(label);
    return pill;
}

// Builds one row from the screen's present state and leaves it hidden. Compact pills are
// registered for overflow in the order they are added, and they are hidden in the reverse order,
// so moving a pill here also changes its priority. For an employee, Metrics goes first, then
// Calendar and Contacts; Call goes last.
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
        // The anchor is ignored, because this entry starts the call view and opens no popover.
        if (compact)
            addOverflowable(call, call->symbol(), [this](QWidget*) { m_screen.setShowCall(true); });
    }
    if (!team)
        addConnectionControls(row, compact);
    // A team's memory panel is made from its roster, so a team without entries gets no Memory
    // pill.
    if (!team || !m_screen.rosterEntries().isEmpty())
        addFramedPill(row, compact, QStringLiteral("brain"), QStringLiteral("Memory"), {560, 660},
                      [this] { return makeMemoryContent(); });
    // The artifacts list is shown bare, as tall as its content.
    addPanelPill(row, compact, QStringLiteral("square.stack"), QStringLiteral("Artifacts"),
                 [this]() -> QWidget* { return new ChatArtifactsPanel(m_screen.artifactsPanel()); });
    if (!team) {
        addFramedPill(row, compact, QStringLiteral("person.2"), QStringLiteral("Contacts"), {560, 660},
                      [this] { return makeAgentContent(m_makeContactsPanel); });
        addFramedPill(row, compact, QStringLiteral("calendar"), QStringLiteral("Calendar"), {520, 620},
                      [this] { return makeAgentContent(m_makeCalendarPanel); });
        addFramedPill(row, compact, QStringLiteral("chart.bar"), QStringLiteral("Metrics"), {520, 620},
                      [this] { return makeAgentContent(m_makeMetricsPanel); });
    }
    if (team)
        addRoster(row, compact);
    // Left out of the compact row to save width, so thinkingLabel() returns null while that row
    // shows.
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
        // Overrides the name makePill took from the label, so pill() finds this button as
        // "headerOverflow" and not as "More".
        m_overflow->setObjectName(QStringLiteral("headerOverflow"));
        connect(m_overflow, &QAbstractButton::clicked, this, &ChatHeaderView::showOverflowMenu);
        m_overflow->hide();
        row->addWidget(m_overflow);
    }
    row->addSpacing(compact ? 6 : 12);
    // The stretch takes the spare width and pushes the run controls, Live and Browser to the right
    // edge.
    row->addStretch(1);
    if (WorkerRunViewModel* run = m_screen.workerRun())
        row->addWidget(new WorkerRunControls(*run, m_screen.chat(), compact));
    if (m_screen.hasLiveSession()) {
        HeaderPillButton* live = makePill(QStringLiteral("dot.radiowaves.left.and.right"), QStringLiteral("Live"), compact);
        live->setTint(Theme::green);
        PlainToolTip::set(*live, QStringLiteral("Watch %1 working in the cloud browser").arg(name));
        connect(live, &QAbstractButton::clicked, this, [this] { m_screen.openLivePanel(); });
        row->addWidget(live);
    }
    HeaderPillButton* browser = makePill(QStringLiteral("sidebar.trailing"), QStringLiteral("Browser"), compact);
    connect(browser, &QAbstractButton::clicked, this, [this] { m_screen.toggleBrowser(); });
    row->addWidget(browser);
    // Neither row shows itself; chooseRow decides which one appears, so the two never overlap.
    rowWidget->hide();
    return rowWidget;
}

// Adds a pill that opens a popover with the widget from the given maker. In the compact row it
// also registers an opener that takes another anchor, since a hidden pill has no place of its own
// to point at.
HeaderPillPanel* ChatHeaderView::addPanelPill(QHBoxLayout* row, bool compact, const QString& symbol,
                                             const QString& label, std::function<QWidget*()> make)
{
    auto* pill = new HeaderPillPanel(symbol, label, compact, std::move(make), m_screen.hub());
    pill->setObjectName(label);
    row->addWidget(pill);
    if (compact)
        addOverflowable(pill, symbol, [pill](QWidget* anchor) { pill->setOpen(true, anchor); });
    return pill;
}

// Wraps the content in a titled frame of fixed request size. The content function runs only when
// the panel is made and reads the maker members then, so makers set after the row was built still
// take effect without a rebuild.
void ChatHeaderView::addFramedPill(QHBoxLayout* row, bool compact, const QString& symbol, const QString& label,
                                   QSize size, std::function<QWidget*()> content)
{
    addPanelPill(row, compact, symbol, label, [this, symbol, label, size, content = std::move(content)]() -> QWidget* {
        return new SettingsPanel(label, symbol, m_screen.displayName(), size, content());
    });
}

// A team's maker receives the roster entries, an employee's the backend id and the display name.
// If the matching maker is not set, the placeholder note stands in.
QWidget* ChatHeaderView::makeMemoryContent() const
{
    if (m_screen.isTeam())
        return m_makeTeamMemoryPanel ? m_makeTeamMemoryPanel(m_screen.rosterEntries()) : pendingNote();
    return m_makeMemoryPanel ? m_makeMemoryPanel(m_screen.chat().backend().id(), m_screen.displayName()) : pendingNote();
}

QWidget* ChatHeaderView::makeAgentContent(const AgentPanelMaker& make) const
{
    return make ? make(m_screen.chat().backend().id(), m_screen.displayName()) : pendingNote();
}

// Returns a new, parentless label on each call, so the caller must put it in a frame or otherwise
// own it. The expanding height with centred alignment keeps the text in the middle of the panel.
QWidget* ChatHeaderView::pendingNote()
{
    auto* note = new PlainLabel(panelPendingText);
    note->setObjectName(QStringLiteral("panelPending"));
    note->setFont(AppFonts::inter(12.5));
    note->setAlignment(Qt::AlignCenter);
    note->setContentsMargins(24, 24, 24, 24);
    QPalette secondary = note->palette();
    secondary.setColor(QPalette::WindowText, Theme::textSecondary.on(note));
    note->setPalette(secondary);
    note->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return note;
}

// Appends in row order, which fitCompactRow relies on when it hides from the end. The pill is kept
// as a bare pointer, valid until the next rebuild clears the list.
void ChatHeaderView::addOverflowable(QAbstractButton* pill, const QString& symbol,
                                     std::function<void(QWidget* anchor)> open)
{
    m_overflowable.append({pill, symbol, std::move(open)});
}

void ChatHeaderView::addConnectionControls(QHBoxLayout* row, bool compact)
{
    // Each connection panel frames itself; without its maker a pill opens a popover that says
    // the panel comes later.
    auto* controls = new QWidget;
    // The three pills sit in a container of their own, which keeps them 6 apart even in the full
    // row, where other items are 10 apart. They are thus not direct children of the row, a case
    // fitCompactRow treats separately.
    controls->setObjectName(QStringLiteral("connectionControls"));
    auto* line = new QHBoxLayout(controls);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    addPanelPill(line, compact, QStringLiteral("envelope"), QStringLiteral("Email"), [this]() -> QWidget* {
        if (m_makeEmailPanel)
            return m_makeEmailPanel(m_screen.chat().backend().id(), m_screen.displayName());
        return new SettingsPanel(QStringLiteral("Email"), QStringLiteral("envelope"), m_screen.displayName(),
                                 {420, 520}, pendingNote());
    });
    addPanelPill(line, compact, QStringLiteral("phone.badge.plus"), QStringLiteral("Phone"), [this]() -> QWidget* {
        if (m_makePhonePanel)
            return m_makePhonePanel(m_screen.chat().backend().id(), m_screen.displayName());
        return new SettingsPanel(QStringLiteral("Phone"), QStringLiteral("phone.badge.plus"), m_screen.displayName(),
                                 {420, 520}, pendingNote());
    });
    addPanelPill(line, compact, QStringLiteral("square.grid.2x2"), QStringLiteral("Services"), [this]() -> QWidget* {
        if (m_makeServicesPanel)
            return m_makeServicesPanel(m_screen.chat().backend().id(), m_screen.displayName());
        return new SettingsPanel(QStringLiteral("Services"), QStringLiteral("square.grid.2x2"),
                                 m_screen.displayName(), {420, 520}, pendingNote());
    });
    row->addWidget(controls);
}

// Shows the first members as avatar buttons and counts the rest. An empty roster adds no block, so
// no stray spacing appears.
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
        // The avatar is a child lying over the button; without this it could take the clicks. At
        // 20 wide in a 24-wide button, the offset of 2 centres it.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        avatar->move(2, 2);
        // The id is copied into the handler, because the entries list is local and gone by the
        // time of a click.
        connect(button, &QAbstractButton::clicked, this, [this, id = entry.id] { m_screen.openAgent(id); });
        line->addWidget(button);
    }
    // If 5 of 8 entries are shown, the counter reads "+3" while its tooltip gives the full 8.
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

// Looks through both rows, visible or not, and returns the first open popover, or null when no
// pill is open.
ToolPopover* ChatHeaderView::popover() const
{
    for (QWidget* row : {m_full, m_compactRow})
        for (HeaderPillPanel* pill : row->findChildren<HeaderPillPanel*>())
            if (pill->isOpen())
                return pill->popover();
    return nullptr;
}

// Colours the Browser pill and words its tooltip by whether the side panel has content. Both rows
// are updated, so switching between them shows the same state. The lookup is unchecked and relies
// on buildRow adding this pill to every row.
void ChatHeaderView::refreshBrowserPill()
{
    SidePanelModel* panel = m_screen.sidePanel();
    const bool showing = panel && panel->content().has_value();
    for (QWidget* row : {m_full, m_compactRow}) {
        auto* pill = row->findChild<HeaderPillButton*>(QStringLiteral("Browser"));
        pill->setTint(showing ? Theme::textPrimary : Theme::textSecondary);
        PlainToolTip::set(*pill, showing ? QStringLiteral("Hide browser panel (Ctrl+T)")
                                         : QStringLiteral("Show browser panel (Ctrl+T)"));
    }
}

// Picks the full row if its preferred width fits between the margins, else the compact one. For
// example, at 900 wide with a leading margin of 24, 900 - 24 - 20 leaves 856, so a full row
// wanting 870 gives way to the compact row.
void ChatHeaderView::chooseRow()
{
    const int available = width() - leadingMargin() - trailingMargin;
    m_compact = m_full->sizeHint().width() > available;
    QWidget* shown = m_compact ? m_compactRow : m_full;
    QWidget* hidden = m_compact ? m_full : m_compactRow;
    hidden->hide();
    // When the full row shows, the unlimited width brings every compact pill back and hides
    // "More", so no earlier overflow lingers. The fitting precedes the height measurement below,
    // as hiding pills may change it.
    fitCompactRow(m_compact ? available : std::numeric_limits<int>::max());
    const int height = shown->sizeHint().height();
    // A header narrower than its margins leaves a negative width, which is raised to 0.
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
    const auto fits = [&] {
        // A container whose pills all moved (the connection pills) leaves no gap behind.
        for (const Overflowable& entry : std::as_const(m_overflowable)) {
            QWidget* holder = entry.pill->parentWidget();
            if (holder != m_compactRow) {
                const QList<QAbstractButton*> pills =
                    holder->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
                // isHidden() reports a pill's own flag. isVisible() would be false for every pill
                // while the row or the container is hidden, and the container could then never
                // come back.
                holder->setVisible(std::any_of(pills.begin(), pills.end(),
                                               [](QAbstractButton* p) { return !p->isHidden(); }));
                // Layouts cache their sizes, so the inner one is invalidated before the outer one
                // is measured.
                holder->layout()->invalidate();
            }
        }
        layout->invalidate();
        return layout->minimumSize().width() <= available;
    };
    // The fit is tested before each step, so no more pills are hidden than needed. With nine
    // pills, index 8 goes first and "More" appears with it, its width counting in the next test;
    // if that fails, index 7 follows. Should the row still be too wide with every pill hidden, the
    // loop simply ends.
    for (qsizetype hide = m_overflowable.size() - 1; hide >= 0 && !fits(); --hide) {
        m_overflowable.at(hide).pill->setVisible(false);
        m_overflow->setVisible(true);
    }
}

// Lists the hidden pills in row order. It is empty while the full row shows, whatever state the
// compact row is in.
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

// Runs the opener of the first hidden pill with this label, anchored at "More". If the pill is
// shown again or no longer exists, nothing happens.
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
    // popup() returns at once, so the menu lives on the heap and deletes itself when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Overflowable& entry : std::as_const(m_overflowable)) {
        if (!entry.pill->isHidden())
            continue;
        const QString label = entry.pill->text();
        QAction* action =
            menu->addAction(Symbols::icon(entry.symbol, Theme::textSecondary.on(this), 14), label);
        // The label is captured rather than the entry, because a rebuild while the menu is open
        // replaces the list. The entry is looked up afresh when the action fires.
        connect(action, &QAction::triggered, this, [this, label] { openOverflowEntry(label); });
    }
    menu->popup(m_overflow->mapToGlobal(QPoint(0, m_overflow->height() + 6)));
}

// Searches only the row in use and returns null if it has no such pill. A pill moved into "More"
// is still found, though hidden.
QAbstractButton* ChatHeaderView::pill(const QString& label) const
{
    return (m_compact ? m_compactRow : m_full)->findChild<QAbstractButton*>(label);
}

HeaderPillPanel* ChatHeaderView::panelPill(const QString& label) const
{
    return (m_compact ? m_compactRow : m_full)->findChild<HeaderPillPanel*>(label);
}

QList<QAbstractButton*> ChatHeaderView::rosterButtons() const
{
    QList<QAbstractButton*> buttons;
    for (QToolButton* b : (m_compact ? m_compactRow : m_full)->findChildren<QToolButton*>(QStringLiteral("rosterMember")))
        buttons.append(b);
    return buttons;
}

// Null when every member has a button or there is no roster.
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

// The width asked for is the full row's even while the compact one shows, so a layout with room to
// spare can bring the full row back. Taking the taller row keeps the height steady when the rows
// swap, and the extra 1 is for the line drawn at the bottom.
QSize ChatHeaderView::sizeHint() const
{
    const int rowHeight = std::max(m_full->sizeHint().height(), m_compactRow->sizeHint().height());
    return {m_full->sizeHint().width() + leadingMargin() + trailingMargin, rowHeight + topMargin + bottomMargin + 1};
}

QSize ChatHeaderView::minimumSizeHint() const
{
    // A minimum width of 0 lets the window narrow past the full row, which is when the compact row
    // takes over.
    return {0, sizeHint().height()};
}

void ChatHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rows are placed by hand and not by a layout, so each resize must choose, fit and
    // position them again.
    chooseRow();
}

void ChatHeaderView::paintEvent(QPaintEvent*)
{
    // Fills the bottom pixel row that sizeHint adds beneath the margin, separating the header from
    // what lies below.
    QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), Theme::borderSoft.on(this));
}
