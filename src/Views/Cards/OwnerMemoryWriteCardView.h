#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Cards/OwnerMemoryWriteCard.h"
#include "ViewModels/Cards/CardOutcome.h"
#include "Views/Cards/OwnerMemoryCardBase.h"

#include <QCoroTask>

#include <functional>

class CardButton;
class CardText;
class QStackedLayout;

// The card of a memory write: what the employee remembered, forgot or tidied up, the scope
// of the document it went into, and "Remove this", which undoes it. While the undo is on
// its way the button reads "Removing…", dimmed and disabled; once it succeeded the rows are
// struck through and the card says "Removed from memory" for good. A failure shows its text
// and leaves the button for a retry; a cancelled undo changes nothing.
class OwnerMemoryWriteCardView : public OwnerMemoryCardBase {
    Q_OBJECT
public:
    using UndoAction = std::function<QCoro::Task<CardOutcome>()>;

    OwnerMemoryWriteCardView(OwnerMemoryWriteCard card, UndoAction onUndo, QWidget* parent = nullptr);
    ~OwnerMemoryWriteCardView() override;

    const OwnerMemoryWriteCard& card() const { return m_card; }
    bool isBusy() const { return m_busy; }
    // The record's undone flag or a successful undo.
    bool isUndone() const { return m_card.undone || m_undone; }

    // The scope badge's text.
    QString badgeText() const;
    CardButton* removeButton() const { return m_remove; }
    QList<CardText*> rows() const { return m_rows; }

    static QString title(OwnerMemoryWriteCard::Variant variant);

private:
    QCoro::Task<void> undo();
    void refresh();

    OwnerMemoryWriteCard m_card;
    UndoAction m_onUndo;
    bool m_busy = false;
    bool m_undone = false;
    CardText* m_badge = nullptr;
    QList<CardText*> m_rows;
    CardButton* m_remove = nullptr;
    CardText* m_settled = nullptr;
    Lifetime m_lifetime;
};
