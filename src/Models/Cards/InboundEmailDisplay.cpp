/*
 * Turns a message that carries a received e-mail into the fields its card shows. The entry point
 * checks the kind, has parse cut the text into summary, header and body, and lets metadata take
 * precedence over the parsed sender and subject. Links found in the summary travel on with their
 * literal text, so that cleanBody can strip the same strings from the body.
 */
#include "Models/Cards/InboundEmailDisplay.h"

#include "Models/Text/TextTrim.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString codeHeading = QStringLiteral("- code(s):");
const QString linksHeading = QStringLiteral("- confirm / verify link(s):");
const QString finishHeading = QStringLiteral("To finish:");
const QString fromHeading = QStringLiteral("From:");
const QString subjectHeading = QStringLiteral("Subject:");

std::optional<QString> metadataString(const ChatMessage& message, const QString& key)
{
    const auto it = message.metadata.raw.constFind(key);
    if (it == message.metadata.raw.cend())
        return std::nullopt;
    return it->stringValue();
}

// Folds empty text into absence, so a header with nothing after its colon reaches the same
// value_or fallback as a missing header.
std::optional<QString> nonEmpty(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool isBlankLine(const QString& line)
{
    return line.trimmed().isEmpty();
}

// Every run of three or more line feeds becomes two.
QString collapseBlankLines(QString text)
{
    const QString three = QStringLiteral("\n\n\n");
    const QString two = QStringLiteral("\n\n");
    // One pass does not finish a long run: nine line feeds become six, then four, three and two.
    // Each pass shortens the text, so the loop ends.
    while (text.contains(three))
        text.replace(three, two);
    return text;
}

} // namespace

std::optional<QUrl> InboundEmailDisplay::safeHTTPURL(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    // The scheme alone is not enough: a URL can parse as http and still name no host.
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

InboundEmailDisplay::ParsedContent InboundEmailDisplay::parse(const QString& text)
{
    QString normalized = text;
    // CRLF has to go first. If lone CRs were replaced before it, each CRLF would become two line
    // feeds, and the blank line between From and Subject would keep the subject from being found.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));

    qsizetype headerStart = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (TextTrim::spacesAndTabs(lines[i]).startsWith(fromHeading)) {
            headerStart = i;
            break;
        }
    }

    ParsedContent out;
    // Nothing is read as summary when From is the first line (0) or missing (-1); without a From
    // line the text goes to the header and body steps from its start.
    if (headerStart > 0) {
        bool inLinks = false;
        for (qsizetype i = 0; i < headerStart; ++i) {
            const QString line = lines[i].trimmed();
            if (line.startsWith(codeHeading)) {
                const QStringList pieces = line.mid(codeHeading.size()).split(QLatin1Char(','), Qt::SkipEmptyParts);
                // For "- code(s): 482913, 771204" the first piece, trimmed, gives 482913. A code
                // line without a value clears a code found earlier.
                out.verificationCode = pieces.isEmpty() ? std::nullopt : nonEmpty(pieces.first().trimmed());
                inLinks = false;
            } else if (line == linksHeading) {
                inLinks = true;
            } else if (inLinks && safeHTTPURL(line)) {
                // Links count only below their heading. Other lines in between do not end the
                // list; a code line or a finish line does. The written line is kept beside the URL
                // because the body is searched for that exact text.
                out.verificationURLs.append({*safeHTTPURL(line), line});
            } else if (line.startsWith(finishHeading)) {
                inLinks = false;
            }
        }
    }

    qsizetype at = headerStart < 0 ? 0 : headerStart;
    // With a From line found this stops at once, since that line is not blank; it skips leading
    // blank lines only when there is none.
    while (at < lines.size() && isBlankLine(lines[at]))
        ++at;
    if (at >= lines.size())
        return out;
    if (const QString first = TextTrim::spacesAndTabs(lines[at]); first.startsWith(fromHeading)) {
        out.sender = nonEmpty(first.mid(fromHeading.size()).trimmed());
        ++at;
    }
    // The subject is tried whether or not a From line was consumed, so text that opens with
    // "Subject:" still yields one.
    if (at < lines.size()) {
        if (const QString line = TextTrim::spacesAndTabs(lines[at]); line.startsWith(subjectHeading)) {
            out.subject = nonEmpty(line.mid(subjectHeading.size()).trimmed());
            ++at;
        }
    }
    while (at < lines.size() && isBlankLine(lines[at]))
        ++at;
    // When the headers end the text, at equals the line count and the body is empty.
    out.body = lines.mid(at).join(QLatin1Char('\n'));
    return out;
}

QString InboundEmailDisplay::cleanSender(const QString& text)
{
    // The last brackets decide: "Shop <a> <b>" gives "b". Without a closing bracket after the last
    // opening one, the whole text is kept, trimmed.
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        return text.mid(open + 1, close - open - 1).trimmed();
    return text.trimmed();
}

QString InboundEmailDisplay::cleanBody(const QString& body, const QList<Link>& verificationURLs)
{
    // The group holds the address without its brackets. Whitespace or a closing bracket cannot be
    // part of it, so "[1]" and bracketed prose stay as they are.
    static const QRegularExpression bracketedLink(QStringLiteral(R"(\[(https?://[^\]\s]+)\])"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    QString text = body.trimmed();
    for (const Link& link : verificationURLs) {
        if (link.text.isEmpty())
            continue;
        // The wrapped forms go before the bare one; removing the bare text first would leave empty
        // "[]" and "()" behind.
        text.replace(QLatin1Char('[') + link.text + QLatin1Char(']'), QString());
        text.replace(QLatin1Char('(') + link.text + QLatin1Char(')'), QString());
        text.replace(link.text, QString());
    }
    text.replace(bracketedLink, QStringLiteral("\\1"));
    // Comes last because removed links can leave stretches of empty lines.
    return collapseBlankLines(std::move(text)).trimmed();
}

std::optional<InboundEmailDisplay> InboundEmailDisplay::of(const ChatMessage& message)
{
    if (metadataString(message, QStringLiteral("kind")) != QLatin1String("email_inbound"))
        return std::nullopt;
    const ParsedContent parsed = parse(message.content);

    InboundEmailDisplay out;
    const std::optional<QString> sender = metadataString(message, QStringLiteral("sender_email"));
    // A sender in the metadata wins even when it is empty; the parsed header and then the
    // placeholder serve only when it is absent.
    out.sender = cleanSender(sender ? *sender : parsed.sender.value_or(unknownSenderText));
    const std::optional<QString> subject = metadataString(message, QStringLiteral("subject"));
    const QString trimmedSubject = (subject ? *subject : parsed.subject.value_or(QString())).trimmed();
    out.subject = trimmedSubject.isEmpty() ? noSubjectText : trimmedSubject;
    // Only the first link is offered, though cleanBody removes all of them.
    if (!parsed.verificationURLs.isEmpty())
        out.verificationURL = parsed.verificationURLs.first().url;
    out.verificationCode = parsed.verificationCode;
    out.body = cleanBody(parsed.body, parsed.verificationURLs);
    return out;
}
