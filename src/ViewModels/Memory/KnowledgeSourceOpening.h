#pragma once

#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemoryDocSelection.h"
#include "Services/Artifacts/DocumentCache.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <variant>

class NotificationHub;
class QuickLookController;

// What a click on a knowledge-base row does. A table, note or skill opens as a text in the
// document sheet; a link or document opens by its address: PDF, Markdown, pictures and web
// pages in the side panel's in-app browser (through "orvn.openBrowser"); office documents,
// text and archives are downloaded into the document cache and handed to the desktop (the
// browser shows the address when that fails); anything else the document router sends to
// the default application through the application's address opener. An address relative to the service is resolved against the service first; only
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
struct Downloaded {
    QUrl url;
    QString name;
    bool operator==(const Downloaded&) const = default;
};
using Outcome = std::variant<std::monostate, MemoryDocSelection, InBrowser, External, Downloaded>;

// Decides; changes nothing.
Outcome decide(const KBRow& row, const QUrl& serviceBase);

// The document cache a download goes through, on a folder (the session's: the memory panel's
// Services, src/App/Shell/MemoryWiring).
using Documents = std::function<DocumentCache(QString folder)>;

// Carries out what `decide` chose for an address: the notification on `hub` (the shared
// hub when null), the address opener, or a download through `documents` shown by
// `quickLook` (the shared one when null). A document selection or nothing is left to the
// caller.
void openAddress(const Outcome& outcome, const Documents& documents, NotificationHub* hub = nullptr,
                 QuickLookController* quickLook = nullptr);

} // namespace KnowledgeSourceOpening
