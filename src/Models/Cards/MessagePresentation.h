#pragma once

#include "Models/Artifacts/ChatArtifactReference.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Cards/MessageTone.h"
#include "Models/Cards/MessageVariant.h"
#include "Models/Cards/PresentationAction.h"
#include "Models/Cards/PresentationMetadata.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// How one message is drawn: built only by MessagePresentationResolver and read by the
// transcript, the cards, the artifact chips and shelf, the preview and the side panel.
struct MessagePresentation {
    MessageVariant variant = MessageVariant::plain;
    MessageTone tone = MessageTone::neutral;
    QString title;  // empty for a plain bubble
    QString body;   // the whole text for plain and report; a cleaned paragraph or empty for cards
    QString status; // lower-case status word; empty for plain and report
    QString icon;   // a system symbol name, e.g. "checkmark.shield"; empty for plain and report
    QList<PresentationMetadata> metadata;
    std::optional<QUrl> destination;
    QList<PresentationAction> actions; // in the order the card offers them
    QString nextAction;                // advice shown with an alert
    std::optional<ChatArtifactReference> artifact;
    ChatSurface surface = ChatSurface::solo;

    bool operator==(const MessagePresentation&) const = default;
};
