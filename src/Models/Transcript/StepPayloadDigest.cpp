/*
 * Reduces a step's payload to a short text and a few web sources. Sources are collected before the
 * test for a machine dump, so a JSON answer without readable text can still cite its addresses.
 * Both halves find addresses with the same pattern, strip the same punctuation and shorten hosts
 * the same way, so a host named in the text reads like the host of its source. The patterns are
 * compiled on first use and shared by later calls.
 */
#include "Models/Transcript/StepPayloadDigest.h"

#include "Models/Text/Graphemes.h"
#include "Models/Foundation/SafeHTTPURL.h"
#include "Models/Text/UnicodeRegex.h"

#include <QSet>

namespace {

struct Patterns {
    // Scheme, "://", then anything up to white space, a quotation mark, an angle bracket,
    // a backslash, a closing parenthesis or a closing square bracket.
    QRegularExpression address = UnicodeRegex::compile(QStringLiteral(R"(https?://[^\s"'<>\\)\]]+)"));
    QRegularExpression leadingWWW = UnicodeRegex::compile(QStringLiteral(R"(^www\.)"));
    QRegularExpression whitespaceRun = UnicodeRegex::compile(QStringLiteral(R"(\s+)"));
};

const Patterns& patterns()
{
    static const Patterns p;
    return p;
}

bool isTrailingPunctuation(QChar c)
{
    static const QString set = QStringLiteral(".,;:!?\u2026");
    return set.contains(c);
}

// The matched address without its trailing punctuation, and that punctuation.
std::pair<QString, QString> splitTrailingPunctuation(const QString& match)
{
    qsizetype end = match.size();
    while (end > 0 && isTrailingPunctuation(match.at(end - 1)))
        --end;
    return {match.left(end), match.mid(end)};
}

} // namespace

StepPayloadDigest StepPayloadDigest::make(const QString& payload)
{
    const QString t = payload.trimmed();
    if (t.isEmpty())
        return {};
    StepPayloadDigest digest;
    digest.sources = dedupedSources(extractURLs(t));
    if (!isMachineDump(t))
        digest.text = humanText(t);
    return digest;
}

QString StepPayloadDigest::prettyHost(const QUrl& url)
{
    QString host = url.host();
    const QRegularExpression& www = patterns().leadingWWW;
    if (www.isValid())
        host.remove(www);
    return host;
}

QList<QUrl> StepPayloadDigest::extractURLs(const QString& text)
{
    QList<QUrl> urls;
    const QRegularExpression& re = patterns().address;
    // Text without a lower-case "http" returns before the pattern is run at all.
    if (!text.contains(QLatin1String("http")) || !re.isValid())
        return urls;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto [address, punctuation] = splitTrailingPunctuation(it.next().captured(0));
        if (auto url = SafeHTTPURL::parse(QStringView(address)))
            urls.append(*url);
    }
    return urls;
}

QList<StepSource> StepPayloadDigest::dedupedSources(const QList<QUrl>& urls)
{
    QList<StepSource> sources;
    QSet<QString> seen;
    for (const QUrl& url : urls) {
        if (sources.size() >= maxSources)
            break;
        const QString key = prettyHost(url);
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        sources.append({key, url});
    }
    return sources;
}

bool StepPayloadDigest::isMachineDump(const QString& text)
{
    if (text.isEmpty())
        return false;
    // The first character is tested as it stands, so white space in front would hide a bracket;
    // `make` passes the text already trimmed.
    const QChar first = text.front();
    if (first == QLatin1Char('{') || first == QLatin1Char('[') || first == QLatin1Char('<'))
        return true;
    // These are searched in lower-cased text, so a new marker has to be written in lower case to
    // match.
    static const QStringList markers{QStringLiteral("<?xml"),          QStringLiteral("<rss"),
                                     QStringLiteral("<!doctype"),      QStringLiteral("\"source_url\""),
                                     QStringLiteral("\"content\":"),   QStringLiteral("<html")};
    const QString lowered = text.toLower();
    for (const QString& marker : markers)
        if (lowered.contains(marker))
            return true;
    return false;
}

QString StepPayloadDigest::humanText(const QString& text)
{
    QString s = text;
    const Patterns& p = patterns();
    if (p.address.isValid()) {
        QList<QRegularExpressionMatch> matches;
        auto it = p.address.globalMatch(text);
        while (it.hasNext())
            matches.append(it.next());
        // Last to first, so that a replacement does not move the matches before it.
        for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
            const auto [address, punctuation] = splitTrailingPunctuation(m->captured(0));
            const auto url = SafeHTTPURL::parse(QStringView(address));
            if (!url)
                continue;
            s.replace(m->capturedStart(0), m->capturedLength(0), prettyHost(*url) + punctuation);
        }
    }
    if (p.whitespaceRun.isValid())
        s.replace(p.whitespaceRun, QStringLiteral(" "));
    s = s.trimmed();
    // Counted after collapsing and trimming, so the limit applies to what is shown. 240 characters
    // stay whole; 241 become the first 239 and the ellipsis, 240 again.
    if (Graphemes::count(s) > maxTextLength)
        s = Graphemes::left(s, maxTextLength - 1) + QStringLiteral("\u2026");
    return s;
}
