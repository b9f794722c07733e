/*
 * Fills a round button's menu from the row model's entries, once, in the constructor, and turns
 * each choice into either a panel or a switch. Loop, Coordination and Budget go through openPanel,
 * which closes the popover still open, has panelFor build the content and shows it in a new
 * ToolPopover. Focus mode has no panel: its checkable action and the model's flag follow each
 * other. The button draws its own face, so the style's tool button look does not appear.
 */
#include "Views/Composer/MoreToolsButton.h"

#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Composer/ChatLoopToolPanel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Teams/TeamBudgetPanel.h"
#include "Views/Teams/TeamCoordinationPanel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/FocusRing.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {

struct EntryLook {
    QString text;
    QString symbol;
};

// FocusMode leaves the switch and takes the last return, which keeps a value returned on every
// path. Without a default label, a compiler that checks enum switches can point out an entry that
// has no case yet.
EntryLook lookOf(ComposerToolRowModel::MoreEntry entry)
{
    switch (entry) {
    case ComposerToolRowModel::MoreEntry::Loop:
        return {MoreToolsButton::loopText, QStringLiteral("arrow.triangle.2.circlepath")};
    case ComposerToolRowModel::MoreEntry::Coordination:
        return {MoreToolsButton::coordinationText, QStringLiteral("person.2")};
    case ComposerToolRowModel::MoreEntry::Budget:
        return {MoreToolsButton::budgetText, QStringLiteral("diamond")};
    case ComposerToolRowModel::MoreEntry::FocusMode:
        break;
    }
    return {MoreToolsButton::focusText, QStringLiteral("eye")};
}

} // namespace

MoreToolsButton::MoreToolsButton(ComposerToolRowModel& row, QWidget* parent)
    : QToolButton(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("moreTools"));
    PlainToolTip::set(*this, QStringLiteral("More tools \u2014 Loop, Coordination, Budget, Focus"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(28, 28);
    setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(this);
    for (const auto entry : m_row.moreEntries()) {
        const EntryLook look = lookOf(entry);
        // An ampersand in a menu entry marks its shortcut key unless doubled ("Budget & usage").
        QString shown = look.text;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_menu->addAction(Symbols::icon(look.symbol, Theme::textSecondary.current(), 14), shown);
        if (entry == ComposerToolRowModel::MoreEntry::FocusMode) {
            action->setCheckable(true);
            action->setChecked(m_row.teamFocusMode());
            // Connected after the first setChecked, so building the menu writes nothing to the
            // model.
            connect(action, &QAction::toggled, this, [this](bool on) { m_row.setTeamFocusMode(on); });
            // Follows changes made elsewhere. setChecked emits toggled only when the state
            // differs, so this cannot go round in a loop with the connection above.
            connect(&m_row, &ComposerToolRowModel::teamFocusModeChanged, action,
                    [this, action] { action->setChecked(m_row.teamFocusMode()); });
        } else {
            connect(action, &QAction::triggered, this, [this, entry] { openPanel(entry); });
        }
    }
    setMenu(m_menu);
}

QList<QAction*> MoreToolsButton::entries() const
{
    return m_menu->actions();
}

// Returns a new panel without a parent for the caller to place, or null when the entry has nothing
// to show: a row without a loop, a chat without a team, or Focus mode.
QWidget* MoreToolsButton::panelFor(ComposerToolRowModel::MoreEntry entry)
{
    TeamMenuViewModel* team = m_row.teamMenu();
    switch (entry) {
    case ComposerToolRowModel::MoreEntry::Loop: {
        if (!m_row.hasLoop())
            return nullptr;
        // The callbacks capture the row model, not the button, so they need nothing from this
        // widget.
        ComposerToolRowModel* row = &m_row;
        auto* panel = new ChatLoopToolPanel(
            row->loopState(), [row](const LoopToolConfig& config) { row->saveLoop(config); },
            [row] { row->loadLoop(); });
        // Connected before loadLoop so that no answer is missed, even one that comes during the
        // call. The panel starts with the state already held, and the connection ends with the
        // panel.
        connect(row, &ComposerToolRowModel::loopChanged, panel, [row, panel] { panel->setState(row->loopState()); });
        row->loadLoop();
        return panel;
    }
    case ComposerToolRowModel::MoreEntry::Coordination:
        return team ? new TeamCoordinationPanel(*team) : nullptr;
    case ComposerToolRowModel::MoreEntry::Budget:
        return team ? new TeamBudgetPanel(*team, QString(), false) : nullptr;
    case ComposerToolRowModel::MoreEntry::FocusMode:
        break;
    }
    return nullptr;
}

void MoreToolsButton::openPanel(ComposerToolRowModel::MoreEntry entry)
{
    if (m_popover)
        m_popover->close();
    QWidget* panel = panelFor(entry);
    if (!panel)
        return;
    m_popover = new ToolPopover(panel, this);
    // Clears the pointer as soon as the popover reports closing, so popover() does not hand out a
    // closed one that has yet to be deleted.
    connect(m_popover, &ToolPopover::closed, this, [this] { m_popover = nullptr; });
    m_popover->open();
}

void MoreToolsButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline on whole pixels: a 28 by 28 button gives a box
    // from 0.5 to 27.5, whose radius of 13.5 makes a full circle.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, Theme::surface.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(capsule);
    const qreal side = 12;
    Symbols::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), QStringLiteral("ellipsis"),
                   Theme::textSecondary.on(this));
    FocusRing::paint(painter, *this, box, box.height() / 2);
}
