// The replies of an employee's cloud computer (its state, the reply to opening a session,
// the browse trail) and a stored key, read as the service's replies are read, and the live
// view's embedding. Any body either decodes or fails as a decoding error (nothing else
// escapes, nothing crashes or hangs). The trail never fails on an object; every record
// written back reads as an equal one; a page's host and label are made without a failure,
// and the embedding keeps the address it was given as its start. A report of the live
// viewer's relay is read as one only when it is an object with a text "type", an "auth"
// report only with a text host and a Boolean flag.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Browser/BrowseHistoryResponse.h"
#include "Models/Browser/ComputerOpenResponse.h"
#include "Models/Browser/ComputerStateResponse.h"
#include "Models/Browser/ExternalApiKey.h"
#include "Models/SidePanel/BrowserLiveEmbed.h"
#include "Models/Web/LiveViewMessage.h"

#include <QJsonObject>

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString embedded = BrowserLiveEmbed::string(text);
    require(embedded.startsWith(text));
    require(BrowserLiveEmbed::string(embedded) == embedded);

    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;

    if (const std::optional<LiveViewMessage> report = LiveViewMessage::read(document)) {
        const QJsonObject object = document.toObject();
        require(object.value(QLatin1String("type")).isString());
        if (report->kind == LiveViewMessage::Kind::auth)
            require(object.value(QLatin1String("hostname")).toString() == report->hostname
                    && object.value(QLatin1String("authenticated")).isBool());
    }

    if (const auto state = FuzzJson::decoded<ComputerStateResponse>(document)) {
        const ComputerStateResponse again = ComputerStateResponse::fromJson(state->toJson());
        require(again.toJson() == state->toJson());
    }
    if (const auto opened = FuzzJson::decoded<ComputerOpenResponse>(document))
        require(ComputerOpenResponse::fromJson(opened->toJson()) == *opened);
    if (const auto key = FuzzJson::decoded<ExternalApiKey>(document))
        require(ExternalApiKey::fromJson(key->toJson()).toJson() == key->toJson());

    const std::optional<BrowseHistoryResponse> trail = FuzzJson::decoded<BrowseHistoryResponse>(document);
    require(trail.has_value() == document.isObject());
    if (trail) {
        for (const BrowseHistoryItem& item : trail->history) {
            require(item.host().isEmpty() || !item.url.isEmpty());
            require(!item.label().isEmpty() || item.url.isEmpty());
            require(BrowseHistoryItem::fromJson(item.toJson()) == item);
        }
    }
    return 0;
}
