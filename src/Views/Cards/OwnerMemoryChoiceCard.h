#pragma once

#include "Core/Foundation/Lifetime.h"
#include "ViewModels/Cards/CardOutcome.h"
#include "Views/Cards/OwnerMemoryCardBase.h"

#include <QCoroTask>

#include <functional>

// An owner-memory card that asks for one of a few choices (the promotion and the
// disagreement cards). A pressed choice is `busy` until its callback returns; then it is
// `decided` on success, or the card shows the failure's text and offers the choices again.
// A cancelled request leaves the card as it was. While a choice is busy every button is
// disabled, so a second press sends nothing.
class OwnerMemoryChoiceCard : public OwnerMemoryCardBase {
    Q_OBJECT
public:
    using ChoiceAction = std::function<QCoro::Task<CardOutcome>(QString choice)>;

    explicit OwnerMemoryChoiceCard(ChoiceAction onChoice, QWidget* parent = nullptr);
    ~OwnerMemoryChoiceCard() override;

    const QString& busyChoice() const { return m_busy; }
    const QString& decidedChoice() const { return m_decided; }

protected:
    // Starts the request for `choice` unless one is on its way.
    void choose(const QString& choice);
    // Redraws the buttons and the settled line from the state.
    virtual void refresh() = 0;

private:
    QCoro::Task<void> send(QString choice);

    ChoiceAction m_onChoice;
    QString m_busy;
    QString m_decided;
    Lifetime m_lifetime;
};
