#pragma once

#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemoryDocSelection.h"

#include <QUrl>

#include <optional>
#include <variant>

class NotificationHub;

// What a click on a knowledge-base row does. A table, note or skill opens as a text in the
// document sheet; a link or document opens by its address: PDF, Markdown, pictures and web
// pages in the side panel's in-app browser (through "orvn.openBrowser"), anything else the
// document router sends to the default application through the application's address
// opener. An address relative to the service is resolved against the service first; only
// an http or https address leaves the panel, anything else is ignored silently.
namespace KnowledgeSourceOpening {

struct InBrowser {
    QUrl url;
    bool operator==(const InBrowser&) const = default;
};
struct External {
    QUrl url;
    bool operator==(const External&) const = default;
};
using Outcome = std::variant<std::monostate, MemoryDocSelection, InBrowser, External>;

// Decides; changes nothing.
Outcome decide(const KBRow& row, const QUrl& serviceBase);

// Carries out what `decide` chose for an address: the notification on `hub` (the shared
// hub when null) or the address opener. A document selection or nothing is left to the
// caller.
void openAddress(const Outcome& outcome, NotificationHub* hub = nullptr);

} // namespace KnowledgeSourceOpening
