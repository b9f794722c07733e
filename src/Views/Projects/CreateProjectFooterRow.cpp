/*
 * Turns the wizard's list of footer items into widgets, and clicks on them into wizard actions.
 * Four wizard signals lead to sync, which asks for the list again and rebuilds the whole row if it
 * differs from the one kept. The row holds no rules of its own about which buttons belong to a
 * step or when they are enabled.
 */
#include "Views/Projects/CreateProjectFooterRow.h"

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Projects/CreateProjectButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>

using Item = CreateProjectFooterItem;

CreateProjectFooterRow::CreateProjectFooterRow(CreateProjectViewModel& wizard, QWidget* parent)
    : QWidget(parent)
    , m_wizard(wizard)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(10);
    // One wizard change may send several of these signals; the comparison in sync makes the
    // repeats cheap.
    for (auto changed : {&CreateProjectViewModel::stepChanged, &CreateProjectViewModel::busyChanged,
                         &CreateProjectViewModel::questionGroupChanged, &CreateProjectViewModel::questionsChanged})
        connect(&m_wizard, changed, this, &CreateProjectFooterRow::sync);
    sync();
}

// Compares the exact title and returns the first match, or null; the pointer is good only until
// the next rebuild.
CreateProjectButton* CreateProjectFooterRow::button(const QString& title) const
{
    for (CreateProjectButton* button : m_buttons)
        if (button->text() == title)
            return button;
    return nullptr;
}

void CreateProjectFooterRow::sync()
{
    QList<Item> items = m_wizard.footer();
    if (items == m_items)
        return;
    m_items = std::move(items);
    // A pressed button may be the one that changed the row: it goes once its click is over.
    while (QLayoutItem* old = m_row->takeAt(0)) {
        // A stretch is a layout item without a widget, so only the item itself is deleted for it.
        if (QWidget* widget = old->widget()) {
            // Hidden at once, because the widget lives on until the event loop runs and would
            // otherwise show among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        delete old;
    }
    // These pointers lead to widgets about to be deleted, so they go before the new buttons are
    // added.
    m_buttons.clear();
    for (const Item& item : std::as_const(m_items)) {
        switch (item.kind) {
        case Item::Kind::Space:
            m_row->addStretch(1);
            break;
        case Item::Kind::Hint: {
            auto* hint = new QWidget;
            auto* line = new QHBoxLayout(hint);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(6);
            auto* mark = new SymbolView(item.symbol, 10);
            mark->setColor(Theme::green);
            line->addWidget(mark);
            line->addWidget(new ThemedLabel(item.title, AppFonts::system(12, QFont::Medium), Theme::textSecondary));
            m_row->addWidget(hint);
            break;
        }
        case Item::Kind::Button: {
            const auto look = item.style == Item::Style::Primary ? CreateProjectButton::Look::Primary
                : item.style == Item::Style::Secondary          ? CreateProjectButton::Look::Secondary
                                                                 : CreateProjectButton::Look::Text;
            auto* button = new CreateProjectButton(look, item.title, item.symbol);
            button->setEnabled(item.enabled);
            // Copied for the lambda, since the item belongs to m_items, which the next rebuild
            // replaces.
            const Item::Action action = item.action;
            connect(button, &QAbstractButton::clicked, this, [this, action] { m_wizard.trigger(action); });
            m_buttons.append(button);
            m_row->addWidget(button);
            break;
        }
        }
    }
}
