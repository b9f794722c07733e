#include "Views/Sidebar/SidebarRowList.h"

#include "Views/Sidebar/SidebarRow.h"
#include "Views/Widgets/SymbolButton.h"

#include <QVBoxLayout>

namespace {

QString memberKey(const QString& a, const QString& b)
{
    return a + QLatin1Char('\n') + b;
}

} // namespace

SidebarRowList::SidebarRowList(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    m_list = new QVBoxLayout(this);
    m_list->setContentsMargins(8, 0, 8, 8);
    m_list->setSpacing(1);
    m_list->addStretch(1);
}

QVBoxLayout* SidebarRowList::blockLayout(QWidget* block)
{
    return static_cast<QVBoxLayout*>(block->layout());
}

QWidget* SidebarRowList::newBlock()
{
    auto* block = new QWidget(this);
    block->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(block);
    column->setEnabled(false);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    return block;
}

void SidebarRowList::setLayoutsEnabled(bool enabled)
{
    m_list->setEnabled(enabled);
    for (QWidget* block : std::as_const(m_blocks))
        blockLayout(block)->setEnabled(enabled);
}

QList<QWidget*> SidebarRowList::laidOut() const
{
    QList<QWidget*> out;
    out.reserve(m_entries.size());
    for (QWidget* block : std::as_const(m_blocks)) {
        QVBoxLayout* column = blockLayout(block);
        for (int i = 0; i < column->count(); ++i)
            if (QWidget* w = column->itemAt(i)->widget())
                out.append(w);
    }
    return out;
}

void SidebarRowList::layOut(const QList<QWidget*>& order)
{
    // Blocks of blockSize widgets, in order; a widget moves only when its block changes.
    const qsizetype needed = (order.size() + blockSize - 1) / blockSize;
    const bool blocksChanged = needed != m_blocks.size();
    while (m_blocks.size() < needed)
        m_blocks.append(newBlock());
    for (QWidget* block : std::as_const(m_blocks)) {
        QVBoxLayout* column = blockLayout(block);
        while (QLayoutItem* item = column->takeAt(0))
            delete item;
    }
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* block = m_blocks.at(i / blockSize);
        QWidget* widget = order.at(i);
        if (widget->parentWidget() != block)
            widget->setParent(block);
        blockLayout(block)->addWidget(widget);
    }
    while (m_blocks.size() > needed) {
        QWidget* block = m_blocks.takeLast();
        block->hide();
        block->deleteLater();
    }
    if (blocksChanged) {
        delete m_list;
        m_list = new QVBoxLayout(this);
        m_list->setEnabled(false);
        m_list->setContentsMargins(8, 0, 8, 8);
        m_list->setSpacing(1);
        for (QWidget* block : std::as_const(m_blocks))
            m_list->addWidget(block);
        m_list->addStretch(1);
    }
}

void SidebarRowList::reconcile(const QList<Wanted>& wanted, const std::function<bool(const QString&)>& stillListed,
                               bool agentMenusDisabled)
{
    // Showing a widget lays out its parent's layout at once; with thousands of rows that
    // would be once per row. The layouts rest until every widget is in place, then lay
    // out once. The rows stand in blocks, so that no widget has thousands of siblings
    // (painting and showing a widget walk its siblings).
    setLayoutsEnabled(false);
    bool changed = false;

    // Widgets to show, in order: kept when their print is the same, else built anew.
    QList<QWidget*> shown;
    shown.reserve(wanted.size());
    QSet<QString> wantedKeys;
    wantedKeys.reserve(wanted.size());
    bool added = false;
    for (const Wanted& want : wanted) {
        wantedKeys.insert(want.key);
        auto it = m_entries.find(want.key);
        if (it != m_entries.end() && it->print == want.print) {
            shown.append(it->widget);
            continue;
        }
        QWidget* widget = want.build();
        changed = true;
        if (it != m_entries.end()) {
            // Rows may be in the middle of handling the click that caused this: they go later.
            QWidget* old = it->widget;
            QWidget* block = old->parentWidget();
            QLayoutItem* item = block && block != this ? blockLayout(block)->replaceWidget(old, widget) : nullptr;
            if (item)
                delete item;
            else
                added = true;
            old->hide();
            old->deleteLater();
            it->widget = widget;
            it->print = want.print;
        } else {
            widget->setParent(this);
            widget->hide();
            m_entries.insert(want.key, Entry{widget, want.print});
            added = true;
        }
        shown.append(widget);
    }

    // Entries not shown: hidden while their item is still listed, else gone.
    if (m_entries.size() > wantedKeys.size()) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (wantedKeys.contains(it.key())) {
                ++it;
            } else if (stillListed(it.key())) {
                if (!it->widget->isHidden()) {
                    it->widget->hide();
                    changed = true;
                }
                ++it;
            } else {
                changed = true;
                if (QWidget* block = it->widget->parentWidget(); block && block != this)
                    blockLayout(block)->removeWidget(it->widget);
                it->widget->hide();
                it->widget->deleteLater();
                it = m_entries.erase(it);
            }
        }
    }

    // The blocks are laid anew only when the shown widgets stand in another order than
    // they hold them (or a widget is new); otherwise showing and hiding is enough.
    bool inOrder = !added;
    if (inOrder) {
        const QList<QWidget*> current = laidOut();
        qsizetype at = 0;
        for (QWidget* widget : std::as_const(shown)) {
            while (at < current.size() && current.at(at) != widget)
                ++at;
            if (at == current.size()) {
                inOrder = false;
                break;
            }
            ++at;
        }
    }
    if (!inOrder) {
        const QSet<QWidget*> shownSet(shown.cbegin(), shown.cend());
        QList<QWidget*> order = shown;
        for (QWidget* w : laidOut())
            if (!shownSet.contains(w))
                order.append(w);
        layOut(order);
    }
    QSet<QWidget*> blocksInUse;
    for (QWidget* widget : std::as_const(shown)) {
        blocksInUse.insert(widget->parentWidget());
        if (widget->isHidden()) {
            widget->show();
            changed = true;
        }
    }
    // A block with nothing to show is hidden, so that it takes no room and no spacing.
    for (QWidget* block : std::as_const(m_blocks)) {
        const bool inUse = blocksInUse.contains(block);
        if (block->isHidden() == inUse) {
            block->setVisible(inUse);
            changed = true;
        }
    }
    setLayoutsEnabled(true);
    if (changed) {
        // Laid out now, not on a later layout request: a block that was hidden when its
        // request came has dropped it, and Qt asks again only for a layout laid out since,
        // so its new widgets would keep their first geometry over the rows.
        for (QWidget* block : std::as_const(m_blocks)) {
            blockLayout(block)->invalidate();
            blockLayout(block)->activate();
        }
        m_list->invalidate();
        m_list->activate();
    }

    // The lookups name what shows now.
    m_itemRows.clear();
    m_memberRows.clear();
    m_participantRows.clear();
    m_sectionHeaders.clear();
    m_retryButtons.clear();
    m_itemRows.reserve(wanted.size());
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const Wanted& want = wanted.at(i);
        QWidget* widget = shown.at(i);
        switch (want.kind) {
        case Wanted::Kind::Item:
            m_itemRows.insert(want.first, static_cast<SidebarRow*>(widget));
            break;
        case Wanted::Kind::Member:
            m_memberRows.insert(memberKey(want.first, want.second), static_cast<SidebarRow*>(widget));
            break;
        case Wanted::Kind::Participant:
            m_participantRows.insert(memberKey(want.first, want.second), static_cast<SidebarRow*>(widget));
            break;
        case Wanted::Kind::Header:
            m_sectionHeaders.insert(want.first, static_cast<QAbstractButton*>(widget));
            break;
        case Wanted::Kind::Roster:
            if (auto* retry = widget->findChild<QAbstractButton*>(QStringLiteral("retry")))
                m_retryButtons.insert(want.first, retry);
            break;
        case Wanted::Kind::Other:
            break;
        }
    }

    // An agent's menu stands disabled while an agent is being deleted (new rows are built
    // so; kept ones follow when that changes).
    const bool deleting = agentMenusDisabled;
    if (deleting != m_menusDisabled) {
        m_menusDisabled = deleting;
        for (const Entry& entry : std::as_const(m_entries))
            for (SymbolButton* button : entry.widget->findChildren<SymbolButton*>())
                if (button->property("orvAgentMenu").toBool())
                    button->setEnabled(!deleting);
    }
}

SidebarRow* SidebarRowList::rowFor(const QString& identity) const
{
    return m_itemRows.value(identity, nullptr);
}

SidebarRow* SidebarRowList::memberRowFor(const QString& teamSlug, const QString& agentId) const
{
    return m_memberRows.value(memberKey(teamSlug, agentId), nullptr);
}

SidebarRow* SidebarRowList::participantRowFor(const QString& projectSlug, const QString& memberId) const
{
    return m_participantRows.value(memberKey(projectSlug, memberId), nullptr);
}

QAbstractButton* SidebarRowList::sectionHeader(const QString& sectionId) const
{
    return m_sectionHeaders.value(sectionId, nullptr);
}

QAbstractButton* SidebarRowList::retryButton(const QString& projectSlug) const
{
    return m_retryButtons.value(projectSlug, nullptr);
}
