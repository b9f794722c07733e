#pragma once

#include "Models/Cards/ApprovalDecision.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Cards/MessagePresentation.h"
#include "Models/Cards/PaymentProvider.h"
#include "Models/Cards/PhoneVerifyCard.h"
#include "ViewModels/Cards/CardOutcome.h"
#include "ViewModels/Cards/PaymentSetupCardState.h"
#include "ViewModels/Cards/PhoneVerifyCardState.h"

#include <QCoroTask>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// A transcript row's own share of the chat model's state, beside its item and the values
// every row of the chat shares.
struct ChatRowState {
    bool approvalBusy = false;
    std::optional<QString> approvalError;
    bool browserEnded = false;
    bool stepsSettled = true;
    std::optional<QString> spendLabel;
    QStringList choiceChips;
    // What the owner typed on this message's payment or phone card, kept by the list per
    // message so that a rebuilt card shows it; like the callbacks, not compared.
    std::shared_ptr<PaymentSetupCardState> paymentState;
    std::shared_ptr<PhoneVerifyCardState> phoneState;

    // Equal data (the typed card states take no part).
    bool sameData(const ChatRowState& other) const
    {
        return approvalBusy == other.approvalBusy && approvalError == other.approvalError
            && browserEnded == other.browserEnded && stepsSettled == other.stepsSettled
            && spendLabel == other.spendLabel && choiceChips == other.choiceChips;
    }
};

// Everything one row of the transcript is drawn from: the row, the chat's display values,
// the row's share of the chat model's state, and the callbacks through which its cards
// report what the user did. Two inputs are equal when their data are: callbacks take no
// part, so a change of callbacks alone never redraws a row (a redrawn row holds the
// callbacks of its last build).
struct ChatRowCellInputs : ChatRowState {
    struct Callbacks {
        std::function<void(const QString&)> onStarter;
        std::function<void(qint64 messageID, ApprovalDecision)> onApproval;
        std::function<void(const QString& agentID)> onOpenAgent;
        // The action that opens an artifact message; none when it cannot be opened.
        using ArtifactOpen = std::function<std::function<void()>(const ChatMessage&, const MessagePresentation&)>;
        ArtifactOpen artifactOpen;
        std::function<void(const QUrl&)> onOpenWebURL;
        std::function<void(const QString& name, const QUrl&)> onOpenAttachment;
        std::function<void(const ChatMessage&)> onOpenLive;
        std::function<QCoro::Task<CardOutcome>(PaymentProvider, QMap<QString, QString>)> onConnectPayments;
        std::function<void(PaymentProvider)> onPaymentsConnected;
        std::function<QCoro::Task<CardOutcome>(qint64 messageID)> onMemoryUndo;
        std::function<QCoro::Task<CardOutcome>(qint64 messageID, QString decision)> onMemoryPromotion;
        std::function<QCoro::Task<CardOutcome>(qint64 messageID, QString resolution)> onMemoryConflict;
        std::function<QCoro::Task<void>()> onPhoneVerified;
        // Passes one answer of a phone hand-over on (card, employee, team, action, value).
        std::function<QCoro::Task<CardOutcome>(PhoneVerifyCard, QString, std::optional<QString>, QString, QString)>
            onPhoneSubmit;
    };

    ChatRowItem item = ChatRowItem::artifactChips({});
    bool isTeam = false;
    QString title;
    std::optional<QString> avatarURL;
    std::optional<QString> modelLabel;
    QMap<QString, QString> roster;
    QMap<QString, QString> aliases;
    QString phoneVerifyAgentID;
    std::optional<QString> phoneVerifyTeamSlug;
    Callbacks callbacks;

    // The values every row of one chat shares, equal (callbacks take no part).
    bool sameChatValues(const ChatRowCellInputs& other) const
    {
        return isTeam == other.isTeam && phoneVerifyAgentID == other.phoneVerifyAgentID
            && phoneVerifyTeamSlug == other.phoneVerifyTeamSlug && title == other.title
            && avatarURL == other.avatarURL && modelLabel == other.modelLabel && roster == other.roster
            && aliases == other.aliases;
    }

    bool operator==(const ChatRowCellInputs& other) const
    {
        return item == other.item && sameChatValues(other) && sameData(other);
    }
};
