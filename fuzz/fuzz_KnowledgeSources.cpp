// What a click on a knowledge-base source does, for any row the service can send: a link or
// a document opens only by an absolute http or https address with a host, in the in-app
// browser when the document router sends it there and with the address opener otherwise;
// a table, note or skill opens only as its own text in the document sheet, under its row's
// id; nothing else opens, and the same row always opens the same way.
// The input: the first byte picks the row's kind, the rest is the address; after a U+0001
// in it, the rest is the row's name (its content and the sheet's file name come from it).
#include "FuzzInput.h"
#include "Models/Artifacts/DocumentRouter.h"
#include "Models/Memory/KBRow.h"
#include "ViewModels/Memory/KnowledgeSourceOpening.h"

#include <QUrl>

using FuzzInput::require;
using namespace KnowledgeSourceOpening;

namespace {

void check(const KBRow& row, const QUrl& base)
{
    const Outcome outcome = decide(row, base);
    require(outcome == decide(row, base));
    const bool byAddress = row.type == KBRow::RowType::link || row.type == KBRow::RowType::doc;
    const QUrl* url = nullptr;
    if (const auto* browser = std::get_if<InBrowser>(&outcome))
        url = &browser->url;
    if (const auto* external = std::get_if<External>(&outcome))
        url = &external->url;
    if (const auto* downloaded = std::get_if<Downloaded>(&outcome))
        url = &downloaded->url;
    if (url) {
        require(byAddress);
        require(url->scheme() == QLatin1String("http") || url->scheme() == QLatin1String("https"));
        require(!url->host().isEmpty() && !url->isRelative());
        const DocumentRoute route = DocumentRouter::route(row.name, *url, std::nullopt);
        require(std::holds_alternative<Downloaded>(outcome) == (route == DocumentRoute::quickLook));
        require(std::holds_alternative<External>(outcome) == (route == DocumentRoute::external));
    }
    if (const auto* document = std::get_if<MemoryDocSelection>(&outcome)) {
        require(!byAddress);
        require(!row.content.isEmpty() && document->content == row.content);
        require(document->id == QStringLiteral("kb-") + row.id);
        require(document->title == row.name);
        require(!document->fileName.contains(QLatin1Char('/')));
    }
    if (std::holds_alternative<std::monostate>(outcome))
        require(byAddress || row.content.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QList<KBRow::RowType> types = KBRow::allTypes();
    const QString input = FuzzInput::text(data + 1, size - 1);
    const qsizetype cut = input.indexOf(QChar(1));
    KBRow row;
    row.type = types.at(data[0] % types.size());
    row.id = QStringLiteral("row-1");
    row.name = cut < 0 ? QString() : input.sliced(cut + 1);
    row.content = row.name;
    row.url = cut < 0 ? input : input.left(cut);
    static const QUrl bases[] = {QUrl(QStringLiteral("http://127.0.0.1:8787")),
                                 QUrl(QStringLiteral("https://svc.test/api/v2/?q=1#f"))};
    for (const QUrl& base : bases)
        check(row, base);
    return 0;
}
