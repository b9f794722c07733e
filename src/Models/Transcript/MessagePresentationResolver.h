#pragma once

#include "Models/Artifacts/ChatArtifactReference.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Cards/MessagePresentation.h"
#include "Models/Transcript/PresentationCache.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Classifies one chat message into the presentation the transcript and the cards draw,
// by an ordered list of rules (approval, artifact or media, service notice, alert,
// usage, goal step, event, step, report, plain); the first that applies decides.
// Every operation is a pure function of its arguments (only the spend line's digit
// grouping follows the user's locale) and may run on any thread; the presentation
// cache is shared and locked.
class MessagePresentationResolver {
public:
    MessagePresentationResolver() = delete;

    // A card's icon (a system symbol name) and title.
    struct Copy {
        QString icon;
        QString title;
        bool operator==(const Copy&) const = default;
    };

    // What a web step searched for and opened.
    struct WebStepDetails {
        QString query;
        QString page;
        QString host;
        bool operator==(const WebStepDetails&) const = default;
    };

    // A reply is a report by what its start shows: only its first 64 KiB are searched for
    // the report's marks, so a huge reply costs no more to classify than a long one.
    static constexpr qsizetype reportScanLimit = 65536;
    static constexpr qsizetype cacheEntryLimit = 2000;
    static constexpr qint64 cacheCostLimit = 8 * 1024 * 1024;
    // The variants alone are kept for many more messages: deriving a long chat's rows asks
    // for the variant of every message, several times, and a cache that cannot hold them
    // all would resolve each again on every derive.
    static constexpr qsizetype variantCacheEntryLimit = 20000;
    static constexpr qint64 variantCacheCostLimit = 32 * 1024 * 1024;

    // The presentation of a message on a surface, from the shared cache when it holds
    // one resolved from the same message; the entry point for every view.
    static MessagePresentation cachedResolve(const ChatMessage& message, ChatSurface surface);
    // The variant of that presentation, from its own larger cache.
    static MessageVariant cachedVariant(const ChatMessage& message, ChatSurface surface);
    // The uncached classification.
    static MessagePresentation resolve(const ChatMessage& message, ChatSurface surface);

    // The cache key: the identifier and the surface (the rest is checked on a hit).
    static PresentationKey cacheKey(const ChatMessage& message, ChatSurface surface);
    // The cost an entry is charged: max(1, 2 × text length + 64 × metadata entries).
    static qint64 cacheCost(const ChatMessage& message);
    static PresentationCache& cache();
    static BasicPresentationCache<MessageVariant>& variantCache();

    // The number in the user's locale with its digit grouping (12,345 in English).
    static QString formatNumber(qint64 value);
    // The token count of a spend in US dollars: cost × 2000 rounded, halves away from
    // zero; absent when it does not fit in 64 bits.
    static std::optional<qint64> tokensForCost(double costUSD);

    // Step copy.
    static Copy stepCopy(const ChatMessage& message, bool failed);
    static Copy goalStepCopy(const QString& line);
    static WebStepDetails webStepDetails(const ChatMessage& message);

    // Text utilities.
    static QString cleanText(const QString& text);
    static QString titleCase(const QString& text);
    static QString firstReadableLine(const QString& text);
    static QString rawJSONField(const QString& text, const QStringList& keys);
    static QString prettyURLLabel(const QUrl& url);

    // Artifacts.
    static std::optional<ChatArtifactReference> artifact(const JSONObject& metadata);
    static QString artifactIcon(const QString& type);
    static std::optional<QUrl> firstSafeURL(const JSONObject& metadata);
    // The first key whose value is a JSON string not blank after trimming (returned untrimmed).
    static QString firstString(const JSONObject& map, const QStringList& keys);
    // The value when it is a JSON string (empty or not), else "".
    static QString string(const JSONObject& map, const QString& key);

    // The text a message displays: its parts joined with "\n\n", else its content.
    static QString displayText(const ChatMessage& message);
};
