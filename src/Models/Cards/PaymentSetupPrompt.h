#pragma once

#include "Models/Chat/MessageMetadata.h"
#include "Models/Cards/PaymentProvider.h"

#include <QList>

#include <optional>

// What a message's "payment_setup" metadata asks of the owner: the processors offered
// (never empty), the one to preselect and the one already connected, if any.
struct PaymentSetupPrompt {
    std::optional<PaymentProvider> connectedProvider;
    PaymentProvider suggestedProvider = PaymentProvider::paddle;
    QList<PaymentProvider> providers = PaymentProviders::all();

    // None unless "payment_setup" is present and not null. Unknown or malformed providers
    // are skipped; when none is left both processors are offered. The suggestion falls
    // back to the connected processor, then to Paddle.
    static std::optional<PaymentSetupPrompt> from(const MessageMetadata& metadata);

    bool operator==(const PaymentSetupPrompt&) const = default;
};
