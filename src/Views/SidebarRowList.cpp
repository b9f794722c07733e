#include "Views/SidebarRowList.h"

#include "Views/SidebarRow.h"
#include "Views/SymbolButton.h"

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

void SidebarRowList::reconcile(const QList<Wanted>& wanted, const std::function<bool(const QString&)>& stillListed,
                               bool agentMenusDisabled)
{
    // Showing a widget lays out its parent's layout at once; with thousands of rows that
    // would be once per row. The layout rests until every widget is in place, then lays
    // out once.
    m_list->setEnabled(false);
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
        widget->setParent(this);
        changed = true;
        if (it != m_entries.end()) {
            // Rows may be in the middle of handling the click that caused this: they go later.
            QWidget* old = it->widget;
            if (QLayoutItem* item = m_list->replaceWidget(old, widget))
                delete item;
            else
                added = true;
            old->hide();
            old->deleteLater();
            it->widget = widget;
            it->print = want.print;
        } else {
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
                m_list->removeWidget(it->widget);
                it->widget->hide();
                it->widget->deleteLater();
                it = m_entries.erase(it);
            }
        }
    }

    // The layout is laid anew only when the shown widgets stand in another order than it
    // holds them (or a widget is new); otherwise showing and hiding is enough.
    bool inOrder = !added;
    if (inOrder) {
        int at = 0;
        const int count = m_list->count();
        for (QWidget* widget : std::as_const(shown)) {
            while (at < count && m_list->itemAt(at)->widget() != widget)
                ++at;
            if (at == count) {
                inOrder = false;
                break;
            }
            ++at;
        }
    }
    if (!inOrder) {
        QList<QWidget*> hidden;
        const QSet<QWidget*> shownSet(shown.cbegin(), shown.cend());
        for (int i = 0; i < m_list->count(); ++i)
            if (QWidget* w = m_list->itemAt(i)->widget(); w && !shownSet.contains(w))
                hidden.append(w);
        delete m_list;
        m_list = new QVBoxLayout(this);
        m_list->setEnabled(false);
        m_list->setContentsMargins(8, 0, 8, 8);
        m_list->setSpacing(1);
        for (QWidget* widget : std::as_const(shown))
            m_list->addWidget(widget);
        for (QWidget* widget : std::as_const(hidden))
            m_list->addWidget(widget);
        m_list->addStretch(1);
    }
    for (QWidget* widget : std::as_const(shown)) {
        if (widget->isHidden()) {
            widget->show();
            changed = true;
        }
    }
    m_list->setEnabled(true);
    if (changed)
        m_list->invalidate();

    // The lookups name what shows now.
    m_itemRows.clear();
    m_memberRows.clear();
    m_participantRows.clear();
    m_sectionHeaders.clear();
    m_retryButtons.clear();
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
