/*
 * Shows what a memory write changed and offers to undo it. The constructor builds the rows, the
 * badge and a footer once; after that, refresh() restyles them from the busy and undone flags. A
 * click on the button starts undo(), which sets those flags around the awaited callback and calls
 * refresh() on both sides of the wait. The undone state has two sources, the record and this
 * card's own undo, and isUndone() joins them.
 */
#include "Views/Cards/OwnerMemoryWriteCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QString OwnerMemoryWriteCardView::title(OwnerMemoryWriteCard::Variant variant)
{
    // There is no default label, so a compiler can warn when a new variant is not handled. The
    // write variant leaves the switch and takes the title below it.
    switch (variant) {
    case OwnerMemoryWriteCard::Variant::forget:
        return QStringLiteral("Forgot about you");
    case OwnerMemoryWriteCard::Variant::compact:
        return QStringLiteral("Tidied up its memory");
    case OwnerMemoryWriteCard::Variant::write:
        break;
    }
    return QStringLiteral("Remembered about you");
}

OwnerMemoryWriteCardView::OwnerMemoryWriteCardView(OwnerMemoryWriteCard card, UndoAction onUndo, QWidget* parent)
    : OwnerMemoryCardBase(parent), m_card(std::move(card)), m_onUndo(std::move(onUndo))
{
    QHBoxLayout* header = addHeader(QStringLiteral("brain"), Theme::accent, title(m_card.variant));
    header->addSpacing(6);
    // docScope is optional, and comparing an empty optional with a value gives false, so a card
    // without a scope gets the faint badge colour.
    const bool account = m_card.docScope == OwnerMemoryScope::account;
    m_badge = new CardText(badgeText(), AppFonts::mono(9), account ? Theme::accent : Theme::textFaint, this);
    m_badge->setOneLine();
    m_badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(m_badge, 0, Qt::AlignVCenter);

    const QStringList lines = m_card.lines();
    // An empty list adds no layout, which would otherwise cost an extra gap in the column.
    if (!lines.isEmpty()) {
        auto* list = new QVBoxLayout;
        list->setSpacing(3);
        for (const QString& line : lines) {
            auto* row = new CardText(QStringLiteral("\u2022 ") + line, AppFonts::inter(11.5), Theme::textSecondary, this);
            m_rows.append(row);
            list->addWidget(row);
        }
        column()->addLayout(list);
    }
    addErrorLine();

    auto* footer = new QHBoxLayout;
    // The button and the settled line share this row and are never shown together, so no spacing
    // is needed between them.
    footer->setSpacing(0);
    m_remove = new CardButton(QStringLiteral("Remove this"), CardButton::Look::borderless, Theme::link, this);
    m_remove->setDisabledOpacity(0.6);
    connect(m_remove, &CardButton::clicked, this, [this] {
        // The flags are checked before the coroutine starts, so a second click during the request,
        // or one without a callback, sends nothing.
        if (m_onUndo && !m_busy && !isUndone())
            auto undoing = undo();
    });
    footer->addWidget(m_remove);
    m_settled = makeSettledLine(QStringLiteral("Removed from memory"));
    footer->addWidget(m_settled);
    footer->addStretch(1);
    column()->addLayout(footer);
    refresh();
}

// Ends the lifetime first, while the members still exist, so that an undo still being awaited
// stops at its watch check and does not touch a destroyed card.
OwnerMemoryWriteCardView::~OwnerMemoryWriteCardView()
{
    m_lifetime.end();
}

QString OwnerMemoryWriteCardView::badgeText() const
{
    if (!m_card.docScope)
        return QStringLiteral("This agent only");
    return *m_card.docScope == OwnerMemoryScope::account ? QStringLiteral("All your agents")
                                                         : QStringLiteral("This workspace only");
}

QCoro::Task<void> OwnerMemoryWriteCardView::undo()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Set before the callback is called, so the button is already disabled when the request
    // begins.
    m_busy = true;
    refresh();
    auto undoing = m_onUndo();
    const CardOutcome outcome = co_await undoing;
    if (!watch)
        co_return; // the card left the transcript meanwhile
    if (outcome.isDone()) {
        m_undone = true;
        setError(QString());
    } else if (const auto text = outcome.errorText()) {
        setError(*text);
    }
    // A cancelled undo has neither a result nor an error text; it reaches this point with only the
    // busy flag to reset, and an earlier error stays as it was.
    m_busy = false;
    refresh();
}

void OwnerMemoryWriteCardView::refresh()
{
    const bool undone = isUndone();
    // The rows are restyled in both directions from the current state, so this can run any number
    // of times. A record that is already undone is struck through by the constructor's call.
    for (CardText* row : std::as_const(m_rows)) {
        row->setToken(undone ? Theme::textFaint : Theme::textSecondary);
        row->setStruckOut(undone);
    }
    m_remove->setVisible(!undone);
    m_remove->setText(m_busy ? QStringLiteral("Removing\u2026") : QStringLiteral("Remove this"));
    m_remove->setEnabled(!m_busy);
    m_remove->updateGeometry();
    m_settled->setVisible(undone);
    relayout();
}
