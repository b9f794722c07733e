/*
 * Turns a chat message into what the transcript shows for it: variant, tone, title, icon, status
 * and actions. resolve tests role, metadata and text against an ordered list of rules and returns
 * at the first that matches, taking its wording from stepCopy, goalStepCopy and artifact. For web
 * steps, webStepDetails prefers structured metadata and searches raw text only when that yields
 * nothing. Callers normally enter through cachedResolve or cachedVariant, the second of which asks
 * the first on a miss. The patterns and lookup tables are built once, on first use, and only read
 * afterwards.
 */
#include "Models/Transcript/MessagePresentationResolver.h"

#include "Models/Chat/ChatMessageTextLength.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/IcuRegex.h"
#include "Models/Foundation/SafeHTTPURL.h"
#include "Models/Text/TextTrim.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

// ---------------------------------------------------------------------------------------
// Regular expressions.
//
// The patterns keep ICU's reading. QRegularExpression is PCRE2; with Unicode properties
// \d reads Unicode digits as ICU's does and \s Unicode white space (it also takes VT and
// NEL, as the white-space rules mean); "$" and "\b" are spelled out where the two engines
// differ (Models/IcuRegex.h).

QRegularExpression compile(const char* pattern, bool ignoreCase = true,
                           QRegularExpression::PatternOptions extra = {})
{
    // The pattern bytes are read as UTF-8 because one of the patterns contains Cyrillic letters.
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption | extra;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(QString::fromUtf8(pattern), options);
    re.optimize();
    Q_ASSERT_X(re.isValid(), "MessagePresentationResolver", qPrintable(re.errorString()));
    return re;
}

// An invalid pattern counts as no match. The assertion in compile does nothing in a release build,
// so this check is what covers that case there.
bool found(const QRegularExpression& re, const QString& subject)
{
    return re.isValid() && re.match(subject).hasMatch();
}

// One static object in patterns() holds all of these, so matching a message does not pay for
// compiling. The failure pattern wants its word set off by a space, underscore, hyphen or either
// end of the text: "tool_failed" matches, "unfailed" does not.
struct Patterns {
    // Resolver.
    QRegularExpression failure = compile(
        "(?:^|[ _-])(error|failed|failure|blocked|unauthorized|forbidden|interrupted|cancelled)(?:" ICU_END "|[ _-])");
    QRegularExpression access = compile("unauthorized|forbidden|permission");
    QRegularExpression budget = compile("budget|insufficient_balance");
    // Anchored at both ends, so the status has to be one of these words: "completed" counts,
    // "completed_late" does not.
    QRegularExpression doneStatus = compile("^(done|success|succeeded|complete|completed|sent|published)" ICU_END);
    // The word must start the kind or follow an underscore, and must end it: "email_sent" counts
    // as done, "resent" does not.
    QRegularExpression doneKind = compile("(?:^|_)(tool_done|completed|sent|published)" ICU_END);
    // Alternatives without a boundary match inside longer names, so a tool called "email_digest"
    // has a side effect too. This pattern only decides whether a finished step becomes an event;
    // the wording comes from the step copy patterns below.
    QRegularExpression sideEffect = compile(
        "send_email|resend_email|email|calendar|event_create|" ICU_B "phone" ICU_B "|" ICU_B "voice" ICU_B
        "|voice_call|phone_call|payment|connector|nango|api_request|http_request|worker|delegate|teammate|background");
    QRegularExpression running = compile("^(running|queued|pending|started|working)" ICU_END);
    // White space is required after the number signs, so "# Plan" is a heading and "#plan" is not.
    QRegularExpression reportHeading = compile(R"((?:^|\n)\s{0,3}#{1,6}\s+\S)");
    // One numbered line is enough: "1. Check the logs" matches, while "1.5 times" does not,
    // because white space must follow the dot or bracket.
    QRegularExpression reportList = compile(R"((?:^|\n)\s*\d+[.)]\s+\S)");
    QRegularExpression reportSources = compile("(?:Источник|Source)s?\\s*:");

    // Step copy.
    QRegularExpression webDone =
        compile("tool[_-]?done|" ICU_B "done" ICU_B "|completed|complete|success|succeeded");
    QRegularExpression webSearch = compile("web[_-]?search|search_query");
    QRegularExpression browser = compile("computer_use|browser|browse|navigate");
    QRegularExpression email = compile("send_email|resend_email|email sent");
    QRegularExpression calendar = compile("calendar|event_create");
    QRegularExpression phone = compile(ICU_B "phone" ICU_B "|" ICU_B "voice" ICU_B "|voice_call|phone_call|" ICU_B
                                       "dial" ICU_B "|twilio|elevenlabs");
    QRegularExpression payment = compile("payment");
    QRegularExpression worker = compile("worker|delegate|teammate|background");
    QRegularExpression table = compile("user_table");
    QRegularExpression memory = compile("memory|notes?_");
    QRegularExpression image = compile("generate_image|edit_image");
    QRegularExpression document = compile("generate_document|generate_presentation|create_file");
    QRegularExpression goalBrowse = compile("browse|browser|navigate");
    QRegularExpression goalSearch = compile("search");

    // Text utilities.
    QRegularExpression whitespaceRun = compile(R"(\s+)", false);
    // Case counts here, so just a lower-case scheme is found. The match runs until white space, a
    // quote or an angle bracket.
    QRegularExpression bareURL = compile(R"(https?://[^\s"'<>]+)", false);
};

const Patterns& patterns()
{
    static const Patterns p;
    return p;
}

// The search of one key's string value in JSON-looking text (rawJSONField); the fixed
// keys are compiled once.
QRegularExpression rawFieldPattern(const QString& key)
{
    // "." is "any character" here, as the field's definition says: a backslash may be
    // followed by a line break too.
    const QString pattern = QLatin1Char('"') + QRegularExpression::escape(key)
        + QStringLiteral(R"re("\s*:\s*"((?:[^"\\]|\\.)*)")re");
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption
                                       | QRegularExpression::UseUnicodePropertiesOption
                                       | QRegularExpression::DotMatchesEverythingOption);
    re.optimize();
    return re;
}

// The order is the preference within one source: where both "final_url" and "start_url" are given,
// the page that was reached wins over the one that was asked for.
const QStringList& addressKeys()
{
    static const QStringList keys{
        QStringLiteral("final_url"),      QStringLiteral("finalUrl"),   QStringLiteral("page_url"),
        QStringLiteral("current_url"),    QStringLiteral("destination_url"), QStringLiteral("source_url"),
        QStringLiteral("url"),            QStringLiteral("href"),       QStringLiteral("target_url"),
        QStringLiteral("start_url"),      QStringLiteral("website_url"), QStringLiteral("link")};
    return keys;
}

const QStringList& queryKeys()
{
    static const QStringList keys{QStringLiteral("query"), QStringLiteral("q"), QStringLiteral("search"),
                                  QStringLiteral("input")};
    return keys;
}

// The same names as queryKeys without "input", which is accepted as a query in structured data but
// not in a search of raw text.
const QStringList& rawQueryKeys()
{
    static const QStringList keys{QStringLiteral("query"), QStringLiteral("q"), QStringLiteral("search")};
    return keys;
}

// Returns a reference either into the fixed table or to the caller's scratch, so scratch has to
// live as long as the result is used. A key outside the two lists is compiled anew on each call.
const QRegularExpression& rawField(const QString& key, QRegularExpression& scratch)
{
    static const QHash<QString, QRegularExpression> fixed = [] {
        QHash<QString, QRegularExpression> out;
        for (const auto& k : addressKeys())
            out.insert(k, rawFieldPattern(k));
        for (const auto& k : queryKeys())
            out.insert(k, rawFieldPattern(k));
        return out;
    }();
    const auto it = fixed.constFind(key);
    if (it != fixed.constEnd())
        return *it;
    scratch = rawFieldPattern(key);
    return scratch;
}

// ---------------------------------------------------------------------------------------
// Small readers.

std::optional<QString> textOf(const JSONObject& map, const QString& key)
{
    return MessageMetadata::text(map, key);
}

QString lowerText(const JSONObject& map, const QString& key)
{
    return textOf(map, key).value_or(QString()).toLower();
}

// An empty string counts as blank as well.
bool isBlank(const QString& s)
{
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

// A text of n + 1 or more characters becomes its first n − 1 characters and "…".
QString clip(const QString& text, qsizetype n)
{
    // With n = 60, a text of 60 characters stays whole and one of 61 becomes 59 and the ellipsis,
    // so the result never exceeds n characters. Counting graphemes keeps an emoji or an accented
    // letter from being cut in half.
    if (Graphemes::count(text) >= n + 1)
        return Graphemes::left(text, n - 1) + QStringLiteral("…");
    return text;
}

// The first of "tool_id", "tool", "name" that is a string not blank once trimmed (untrimmed).
QString toolOf(const JSONObject& meta)
{
    return MessagePresentationResolver::firstString(
        meta, {QStringLiteral("tool_id"), QStringLiteral("tool"), QStringLiteral("name")});
}

// Malformed text, an array or a bare value gives nothing. The dereference at the end relies on the
// isObject check above it.
std::optional<JSONObject> parseObject(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return *JSONValue::fromJson(doc.object()).objectValue();
}

QString hostWithoutWWW(const QUrl& url)
{
    QString host = url.host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

using Copy = MessagePresentationResolver::Copy;

} // namespace

// =========================================================================================
// Text utilities

QString MessagePresentationResolver::displayText(const ChatMessage& message)
{
    // A list of parts that is present but empty falls back to the content, just like a missing
    // one.
    const auto parts = message.metadata.msgParts();
    if (parts && !parts->isEmpty())
        return parts->join(QStringLiteral("\n\n"));
    return message.content;
}

QString MessagePresentationResolver::cleanText(const QString& text)
{
    QString out = text;
    // Line breaks are white space too, so the result is a single line, and text made of nothing
    // but white space comes out empty.
    out.replace(patterns().whitespaceRun, QStringLiteral(" "));
    return out.trimmed();
}

// Splits on hyphens and underscores and skips empty words: "generate-image__file" becomes
// "Generate Image File". A name of separators alone gives an empty string, which callers have to
// handle.
QString MessagePresentationResolver::titleCase(const QString& text)
{
    QString source = text;
    source.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList words;
    for (const auto& word : source.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        const QString first = Graphemes::left(word, 1);
        // The rest of the word is left as it is, so "HTTP" stays in capitals. It is cut by the
        // size of the original first character, because upper-casing can change the length: "ß"
        // becomes "SS".
        words.append(first.toUpper() + word.mid(first.size()));
    }
    return words.join(QLatin1Char(' '));
}

QString MessagePresentationResolver::firstReadableLine(const QString& text)
{
    if (text.isEmpty())
        return {};
    // The cheap look at the first character spares ordinary text the JSON parse.
    if (text.front() == QLatin1Char('{') && parseObject(text))
        return QStringLiteral("Updated context");
    auto isBreak = [](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x85 || u == 0x2028 || u == 0x2029;
    };
    QString line;
    bool foundLine = false;
    qsizetype start = 0;
    // The loop runs one step past the last character so that the end closes a line as a break
    // does. Empty lines are skipped by i > start: for "\n\nHello\nWorld" start moves to 2 and the
    // result is "Hello". A line of spaces still counts as a line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isBreak(text[i])) {
            if (i > start) {
                line = text.mid(start, i - start);
                foundLine = true;
                break;
            }
            start = i + 1;
        }
    }
    // Reached when the text consists of line breaks only.
    if (!foundLine)
        line = text;
    if (Graphemes::count(line) > 80)
        return Graphemes::left(line, 80) + QStringLiteral("…");
    return line;
}

// The label is host and path alone; scheme, port, query and fragment are left out. The path is
// decoded, so "%20" shows as a space, and a closing slash is dropped.
QString MessagePresentationResolver::prettyURLLabel(const QUrl& url)
{
    const QString host = hostWithoutWWW(url);
    QString path = url.path(QUrl::FullyDecoded);
    if (path == QLatin1String("/"))
        path.clear();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString label = host + path;
    // An address with neither host nor path is shown in full rather than as an empty label.
    if (label.isEmpty())
        return url.toString();
    if (Graphemes::count(label) > 60)
        return Graphemes::left(label, 59) + QStringLiteral("…");
    return label;
}

// Finds a string field in text that need not parse as JSON, such as an object that was cut short.
// Keys are tried in order and the first one that matches ends the search, even when its value is
// empty. No match gives an empty string.
QString MessagePresentationResolver::rawJSONField(const QString& text, const QStringList& keys)
{
    if (text.isEmpty())
        return {};
    // Lets the pattern reach JSON that is itself quoted inside a string: {\"query\":\"cats\"}
    // turns into {"query":"cats"}, from which "cats" is read. The work is done on a copy, so the
    // caller's text keeps its escapes.
    QString unescaped = text;
    unescaped.replace(QLatin1String("\\\""), QLatin1String("\""));
    unescaped.replace(QLatin1String("\\/"), QLatin1String("/"));
    for (const auto& key : keys) {
        // Declared inside the loop but ahead of the reference, because rawField may hand back this
        // very object.
        QRegularExpression scratch;
        const QRegularExpression& re = rawField(key, scratch);
        if (!re.isValid())
            continue;
        const QRegularExpressionMatch m = re.match(unescaped);
        if (!m.hasMatch())
            continue;
        QString value = m.captured(1);
        // These are the two characters backslash and n as written in the JSON text, not a real
        // line break.
        value.replace(QLatin1String("\\n"), QLatin1String(" "));
        value.replace(QLatin1String("\\\""), QLatin1String("\""));
        return TextTrim::spacesAndTabs(value);
    }
    return {};
}

// =========================================================================================
// Web step details and step copy

MessagePresentationResolver::WebStepDetails MessagePresentationResolver::webStepDetails(const ChatMessage& message)
{
    const QString text = displayText(message);
    const JSONObject& meta = message.metadata.raw;

    // Filled in order of preference: the metadata fields as listed below, then the message text if
    // it is a JSON object. A string field that holds a JSON object is parsed and joins in; other
    // values are dropped.
    QList<JSONObject> sources;
    auto add = [&sources](const JSONValue& value) {
        if (const JSONObject* o = value.objectValue()) {
            sources.append(*o);
        } else if (auto s = value.stringValue(); s && s->startsWith(QLatin1Char('{'))) {
            if (auto parsed = parseObject(*s))
                sources.append(std::move(*parsed));
        }
    };
    for (const auto* key : {"args", "input", "params", "result", "browser_steps", "browser_view"}) {
        const auto it = meta.constFind(QString::fromLatin1(key));
        if (it != meta.constEnd())
            add(*it);
    }
    if (text.startsWith(QLatin1Char('{'))) {
        if (auto parsed = parseObject(text))
            sources.append(std::move(*parsed));
    }

    // Sources form the outer loop, so an earlier source wins with any of its keys, even where a
    // later source has a more preferred one. For a list only the first element is looked at:
    // {"query": ["rain", "snow"]} gives "rain". Blank values are passed over and the search goes
    // on.
    auto value = [&sources](const QStringList& keys) -> QString {
        for (const auto& source : sources) {
            for (const auto& key : keys) {
                const auto it = source.constFind(key);
                if (it == source.constEnd())
                    continue;
                std::optional<QString> s = it->stringValue();
                if (!s) {
                    if (const JSONValue::Array* list = it->arrayValue(); list && !list->isEmpty())
                        s = list->first().stringValue();
                }
                if (s) {
                    const QString trimmed = TextTrim::spacesAndTabs(*s);
                    if (!trimmed.isEmpty())
                        return trimmed;
                }
            }
        }
        return {};
    };

    WebStepDetails details;
    details.query = value(queryKeys());
    if (details.query.isEmpty())
        details.query = rawJSONField(text, rawQueryKeys());

    QString addressText = value(addressKeys());
    if (addressText.isEmpty())
        addressText = rawJSONField(text, addressKeys());
    if (addressText.isEmpty()) {
        // Last resort: addresses inside the textual steps of a browsing run. Each later match
        // overwrites the earlier one, so the address of the last step that has one remains, which
        // is where the browsing ended.
        for (const auto& source : sources) {
            const auto steps = source.constFind(QStringLiteral("steps"));
            if (steps == source.constEnd() || !steps->arrayValue())
                continue;
            for (const auto& element : *steps->arrayValue()) {
                const auto s = element.stringValue();
                if (!s)
                    continue;
                const QRegularExpressionMatch m = patterns().bareURL.match(*s);
                if (m.hasMatch())
                    addressText = m.captured(0);
            }
        }
    }

    // Text that is not accepted as a web address leaves host and page empty, and stepCopy then
    // uses its wording without an address.
    if (const auto address = SafeHTTPURL::parse(QStringView(addressText))) {
        details.host = hostWithoutWWW(*address);
        details.page = prettyURLLabel(*address);
    }
    // The query goes into a one-line title: its line breaks and runs of white space become
    // single spaces.
    details.query = cleanText(details.query);
    // Cut after the white space is collapsed, so that the 60 characters are counted on the text
    // that is actually shown.
    if (Graphemes::count(details.query) > 60)
        details.query = Graphemes::left(details.query, 59) + QStringLiteral("…");
    return details;
}

// Picks icon and title for a step by trying patterns from top to bottom, the first match winning.
// The message's own text is part of the signal, so the order matters: moving a test changes the
// copy of every step whose tool, kind or text touches several subjects.
MessagePresentationResolver::Copy MessagePresentationResolver::stepCopy(const ChatMessage& message, bool failed)
{
    const JSONObject& meta = message.metadata.raw;
    const QString tool = toolOf(meta);
    const QString kind = textOf(meta, QStringLiteral("kind")).value_or(QString());
    const QString cleaned = cleanText(displayText(message));
    const QString signal = (tool + QLatin1Char(' ') + kind + QLatin1Char(' ') + cleaned).toLower();
    const Patterns& p = patterns();

    // Failure is settled before any subject is tested, so a failed step never gets wording that
    // says the work was done.
    if (failed) {
        if (found(p.access, signal))
            return {QStringLiteral("lock.fill"), QStringLiteral("Needs permission to continue")};
        return {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("Could not complete this task")};
    }

    // Reads kind and status but not the text, so a query containing the word "done" does not make
    // a running search look finished.
    auto webDone = [&] {
        const QString status = textOf(meta, QStringLiteral("status")).value_or(QString());
        return found(p.webDone, (kind + QLatin1Char(' ') + status).toLower());
    };

    if (found(p.webSearch, signal)) {
        const WebStepDetails d = webStepDetails(message);
        const bool done = webDone();
        // A finished search for "rain" with no known host gives "Searched “rain”"; the same step
        // with kind "tool_start" and no status gives "Searching “rain”".
        QString title;
        if (!d.query.isEmpty())
            title = (done ? QStringLiteral("Searched") : QStringLiteral("Searching")) + QStringLiteral(" “") + d.query
                + QStringLiteral("”");
        else
            title = done ? QStringLiteral("Searched the web") : QStringLiteral("Searching the web");
        if (!d.host.isEmpty())
            title += QStringLiteral(" · ") + d.host;
        return {QStringLiteral("magnifyingglass"), title};
    }
    if (found(p.browser, signal)) {
        const WebStepDetails d = webStepDetails(message);
        const bool done = webDone();
        if (!d.page.isEmpty())
            return {QStringLiteral("globe"), (done ? QStringLiteral("Opened ") : QStringLiteral("Opening ")) + d.page};
        return {QStringLiteral("globe"), done ? QStringLiteral("Opened a web page") : QStringLiteral("Opening a web page")};
    }
    if (found(p.email, signal))
        return {QStringLiteral("envelope.fill"), QStringLiteral("Sent an email")};
    if (found(p.calendar, signal))
        return {QStringLiteral("calendar"), QStringLiteral("Updated the calendar")};
    if (found(p.phone, signal))
        return {QStringLiteral("phone.fill"), QStringLiteral("Completed a phone call")};
    if (found(p.payment, signal))
        return {QStringLiteral("creditcard.fill"), QStringLiteral("Created a payment link")};
    if (found(p.worker, signal))
        return {QStringLiteral("person.2.fill"), QStringLiteral("Completed a worker task")};
    if (found(p.table, signal))
        return {QStringLiteral("tablecells"), QStringLiteral("Updated a data table")};
    if (found(p.memory, signal))
        return {QStringLiteral("brain.head.profile"), QStringLiteral("Updated saved notes")};
    if (found(p.image, signal))
        return {QStringLiteral("photo"), QStringLiteral("Created an image")};
    if (found(p.document, signal))
        return {QStringLiteral("doc"), QStringLiteral("Created a document")};
    if (kind == QLatin1String("history_compact"))
        return {QStringLiteral("archivebox.fill"), QStringLiteral("Compacted earlier context")};
    if (kind == QLatin1String("silent_no_action"))
        return {QStringLiteral("checkmark.circle"), QStringLiteral("No action needed")};

    QString title;
    // For steps no pattern recognised, the title comes from the tool, then the kind, then the
    // text: the tool "run-report" becomes "Run Report". The check below also covers a name made of
    // separators only, for which titleCase returns nothing.
    if (!tool.isEmpty())
        title = titleCase(tool);
    else if (!kind.isEmpty())
        title = titleCase(kind);
    else
        title = firstReadableLine(cleaned);
    if (title.isEmpty())
        title = QStringLiteral("Working");
    return {QStringLiteral("gearshape.fill"), title};
}

// Rewrites a goal's progress line in the past tense, since resolve presents goal steps as done: "·
// Searching the web: rain" becomes "Searched “rain”". The bullet and anything from " — failed:" on
// are removed first, because the prefixes are expected at the very start.
MessagePresentationResolver::Copy MessagePresentationResolver::goalStepCopy(const QString& line)
{
    QString s = cleanText(line);
    if (s.startsWith(QStringLiteral("·")))
        s = TextTrim::spacesAndTabs(QStringView(s).mid(1));
    if (const qsizetype cut = s.indexOf(QStringLiteral(" — failed:")); cut >= 0)
        s.truncate(cut);

    // Compares without regard to case. Nothing means the prefix is absent; an empty string means
    // the line ends after it, and the branches below use that difference to choose their general
    // wording.
    auto rest = [&s](const QString& prefix) -> std::optional<QString> {
        if (!s.toLower().startsWith(prefix.toLower()))
            return std::nullopt;
        return TextTrim::spacesAndTabs(Graphemes::dropFirst(s, Graphemes::count(prefix)));
    };
    const Patterns& p = patterns();

    if (auto q = rest(QStringLiteral("Searching the web:"))) {
        // "(query hidden)" stands in for a query that is not shown, so it must not appear as if it
        // had been searched for.
        if (!q->isEmpty() && *q != QLatin1String("(query hidden)"))
            return {QStringLiteral("magnifyingglass"), QStringLiteral("Searched “") + clip(*q, 60) + QStringLiteral("”")};
        return {QStringLiteral("magnifyingglass"), QStringLiteral("Searched the web")};
    }
    if (auto b = rest(QStringLiteral("Browsing:"))) {
        // An accepted address is shortened to its label. Other text is shown clipped, except the
        // bare word "page", which says no more than the general title does.
        if (auto url = SafeHTTPURL::parse(QStringView(*b)))
            return {QStringLiteral("globe"), QStringLiteral("Opened ") + prettyURLLabel(*url)};
        if (!b->isEmpty() && *b != QLatin1String("page"))
            return {QStringLiteral("globe"), QStringLiteral("Opened ") + clip(*b, 60)};
        return {QStringLiteral("globe"), QStringLiteral("Opened a web page")};
    }
    if (auto f = rest(QStringLiteral("Fetching:"))) {
        if (auto url = SafeHTTPURL::parse(QStringView(*f)))
            return {QStringLiteral("arrow.down.circle"), QStringLiteral("Fetched ") + prettyURLLabel(*url)};
        return {QStringLiteral("arrow.down.circle"), QStringLiteral("Fetched a remote resource")};
    }
    if (s.toLower().startsWith(QLatin1String("sending email"))) {
        QString title = s;
        title.replace(QLatin1String("Sending"), QLatin1String("Sent"));
        return {QStringLiteral("envelope.fill"), title};
    }
    if (auto c = rest(QStringLiteral("Calling app integration:")))
        return {QStringLiteral("puzzlepiece.extension.fill"), QStringLiteral("Called ") + clip(*c, 40)};
    if (auto r = rest(QStringLiteral("Running "))) {
        const QString lower = r->toLower();
        // Browsing is tested before searching, so "Running browser_search" reads as an opened
        // page. Any other tool keeps its name: "Running send_file" becomes "Ran Send File".
        if (found(p.goalBrowse, lower))
            return {QStringLiteral("globe"), QStringLiteral("Opened a web page")};
        if (found(p.goalSearch, lower))
            return {QStringLiteral("magnifyingglass"), QStringLiteral("Searched the web")};
        return {QStringLiteral("gearshape.fill"), QStringLiteral("Ran ") + titleCase(*r)};
    }
    if (s.isEmpty())
        return {QStringLiteral("gearshape.fill"), QStringLiteral("Working")};
    if (Graphemes::count(s) <= 80)
        return {QStringLiteral("gearshape.fill"), s};
    return {QStringLiteral("gearshape.fill"), Graphemes::left(s, 79) + QStringLiteral("…")};
}

// =========================================================================================
// Artifacts

QString MessagePresentationResolver::firstString(const JSONObject& map, const QStringList& keys)
{
    // The order of the keys is the preference. A blank value is treated as missing, and the chosen
    // one is returned untrimmed; an empty result means no key had usable text.
    for (const auto& key : keys) {
        const auto s = textOf(map, key);
        if (s && !isBlank(*s))
            return *s;
    }
    return {};
}

QString MessagePresentationResolver::string(const JSONObject& map, const QString& key)
{
    return textOf(map, key).value_or(QString());
}

QString MessagePresentationResolver::artifactIcon(const QString& type)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("table"), QStringLiteral("tablecells")},   {QStringLiteral("note"), QStringLiteral("note.text")},
        {QStringLiteral("site"), QStringLiteral("globe")},         {QStringLiteral("image"), QStringLiteral("photo")},
        {QStringLiteral("video"), QStringLiteral("play.rectangle")}, {QStringLiteral("payment"), QStringLiteral("creditcard")},
        {QStringLiteral("link"), QStringLiteral("link")}};
    // A type missing from the table, such as "document", gets the plain document icon.
    return icons.value(type, QStringLiteral("doc"));
}

std::optional<QUrl> MessagePresentationResolver::firstSafeURL(const JSONObject& metadata)
{
    // A value that is not accepted as a web address does not end the search; the next key is
    // tried. The address nested under "result" is looked at only after the three direct ones.
    for (const auto* key : {"url", "href", "destination_url"}) {
        if (auto s = textOf(metadata, QString::fromLatin1(key)))
            if (auto url = SafeHTTPURL::parse(QStringView(*s)))
                return url;
    }
    const auto result = metadata.constFind(QStringLiteral("result"));
    if (result != metadata.constEnd() && result->objectValue()) {
        if (auto s = textOf(*result->objectValue(), QStringLiteral("url")))
            return SafeHTTPURL::parse(QStringView(*s));
    }
    return std::nullopt;
}

std::optional<ChatArtifactReference> MessagePresentationResolver::artifact(const JSONObject& metadata)
{
    // The branches below form a preference: metadata that has both "document" and "image" is a
    // document. When none applies nothing is returned, and resolve goes on to its later rules.
    std::optional<JSONObject> payload;
    QString type;
    QString defaultName;

    auto objectAt = [&metadata](const char* key) -> const JSONObject* {
        const auto it = metadata.constFind(QString::fromLatin1(key));
        return it == metadata.constEnd() ? nullptr : it->objectValue();
    };
    // "image" and "video" take any value: a non-object is wrapped as {"url": value}.
    auto anyAt = [&metadata](const char* key) -> std::optional<JSONObject> {
        const auto it = metadata.constFind(QString::fromLatin1(key));
        if (it == metadata.constEnd())
            return std::nullopt;
        if (const JSONObject* o = it->objectValue())
            return *o;
        // The presence of the key is therefore enough to make an artifact; if the value is no
        // usable address, the reference simply has no url.
        return JSONObject{{QStringLiteral("url"), *it}};
    };

    if (const JSONObject* o = objectAt("document")) {
        payload = *o;
        type = QStringLiteral("document");
        defaultName = QStringLiteral("Document");
    } else if (auto image = anyAt("image")) {
        payload = std::move(image);
        type = QStringLiteral("image");
        defaultName = QStringLiteral("Image");
    } else if (auto video = anyAt("video")) {
        payload = std::move(video);
        type = QStringLiteral("video");
        defaultName = QStringLiteral("Video");
    } else if (const JSONObject* site = objectAt("site")) {
        payload = *site;
        type = QStringLiteral("site");
        defaultName = QStringLiteral("Website");
    } else if (const JSONObject* pay = objectAt("payment")) {
        payload = *pay;
        type = QStringLiteral("payment");
        defaultName = QStringLiteral("Payment link");
    } else if (const JSONObject* generic = objectAt("artifact")) {
        payload = *generic;
        type = firstString(*payload, {QStringLiteral("kind"), QStringLiteral("type")}).toLower();
        if (type.isEmpty())
            type = QStringLiteral("note");
        defaultName = titleCase(type);
    } else if (lowerText(metadata, QStringLiteral("kind")) == QLatin1String("team_artifact")) {
        // The link's own url and name come first, and gaps are filled from the surrounding
        // metadata, whose "label" serves as the name. This happens on a copy, so the message's
        // metadata does not change.
        const JSONObject* link = objectAt("link");
        payload = link ? *link : metadata;
        const QString url = QStringLiteral("url");
        const QString name = QStringLiteral("name");
        const QString label = QStringLiteral("label");
        if (!payload->contains(url) && metadata.contains(url))
            payload->insert(url, metadata.value(url));
        if (!payload->contains(name) && metadata.contains(label))
            payload->insert(name, metadata.value(label));
        type = string(metadata, QStringLiteral("artifact_type")).toLower();
        if (type.isEmpty())
            type = QStringLiteral("document");
        defaultName = titleCase(type);
    } else {
        return std::nullopt;
    }

    ChatArtifactReference ref;
    ref.type = type;
    ref.name = cleanText(firstString(*payload, {QStringLiteral("filename"), QStringLiteral("name"),
                                                QStringLiteral("title"), QStringLiteral("label")}));
    if (ref.name.isEmpty())
        ref.name = defaultName;
    // The first non-blank value of the two is the only one parsed, and a value that is not
    // accepted leaves the url empty.
    ref.url = SafeHTTPURL::parse(QStringView(firstString(*payload, {QStringLiteral("url"), QStringLiteral("href")})));
    if (QString id = firstString(*payload, {QStringLiteral("id")}); !id.isEmpty())
        ref.workspaceID = id;
    // The owner is read from the message's metadata, not from the payload, and the author comes
    // before the member.
    if (QString owner = firstString(metadata, {QStringLiteral("author_agent_id"), QStringLiteral("member_id")});
        !owner.isEmpty())
        ref.ownerAgentID = owner;
    // Moved last, because the name, url and identifier above are read from the payload.
    ref.payload = std::move(*payload);
    return ref;
}

// =========================================================================================
// Numbers and the cache

QString MessagePresentationResolver::formatNumber(qint64 value)
{
    QLocale locale;
    // The C locale leaves grouping out by default; the spend line always groups.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(value));
}

std::optional<qint64> MessagePresentationResolver::tokensForCost(double costUSD)
{
    // One dollar counts as 2000 tokens: 0.0123 gives 24.6, which rounds to 25.
    const double tokens = std::round(costUSD * 2000.0); // halves away from zero
    // Converting a double outside the range of qint64 is undefined behaviour, so such values,
    // infinities and NaN give nothing. The upper bound is 2^63 itself, which a double holds
    // exactly, unlike the largest qint64; hence >= above and < below.
    if (!std::isfinite(tokens) || tokens >= 9223372036854775808.0 || tokens < -9223372036854775808.0)
        return std::nullopt;
    return qint64(tokens);
}

PresentationKey MessagePresentationResolver::cacheKey(const ChatMessage& message, ChatSurface surface)
{
    // The surface belongs in the key because the presentation records it, so one message can have
    // an entry for each surface.
    return {message.id, surface};
}

qint64 MessagePresentationResolver::cacheCost(const ChatMessage& message)
{
    // Each top-level metadata entry adds a flat 64, so three entries add 192. The floor of 1 gives
    // a message without text or metadata a cost as well.
    return qMax<qint64>(1, ChatMessageTextLength::heldBytes(message) + 64 * message.metadata.raw.size());
}

PresentationCache& MessagePresentationResolver::cache()
{
    static PresentationCache shared(cacheEntryLimit, cacheCostLimit);
    return shared;
}

MessagePresentation MessagePresentationResolver::cachedResolve(const ChatMessage& message, ChatSurface surface)
{
    const PresentationKey key = cacheKey(message, surface);
    // Handed to find along with the key, so that a message whose role, content or metadata changed
    // under the same identifier is resolved again. It is moved into the cache only after that
    // lookup.
    PresentationCache::Source source{message.role, message.content, message.metadata.raw};
    if (auto hit = cache().find(key, source))
        return *hit;
    MessagePresentation presentation = resolve(message, surface);
    cache().insert(key, std::move(source), presentation, cacheCost(message));
    return presentation;
}

BasicPresentationCache<MessageVariant>& MessagePresentationResolver::variantCache()
{
    static BasicPresentationCache<MessageVariant> shared(variantCacheEntryLimit, variantCacheCostLimit);
    return shared;
}

MessageVariant MessagePresentationResolver::cachedVariant(const ChatMessage& message, ChatSurface surface)
{
    const PresentationKey key = cacheKey(message, surface);
    BasicPresentationCache<MessageVariant>::Source source{message.role, message.content, message.metadata.raw};
    if (auto hit = variantCache().find(key, source))
        return *hit;
    const MessageVariant variant = cachedResolve(message, surface).variant;
    // Costs as much as a full presentation although the variant is tiny, because the entry also
    // carries the role, content and metadata it was derived from.
    variantCache().insert(key, std::move(source), variant, cacheCost(message));
    return variant;
}

// =========================================================================================
// The rules

MessagePresentation MessagePresentationResolver::resolve(const ChatMessage& message, ChatSurface surface)
{
    // The surface is only recorded in the result; no rule below branches on it. Every rule that
    // matches returns at once, so inserting or moving one changes which messages reach those after
    // it.
    const JSONObject& meta = message.metadata.raw;
    const Patterns& p = patterns();

    const QString role = message.role.toLower();
    const QString kind = lowerText(meta, QStringLiteral("kind"));
    const QString status = lowerText(meta, QStringLiteral("status"));
    const QString tool = toolOf(meta).toLower();
    const QString text = displayText(message);
    // Built from metadata only. A reply that merely talks about an error therefore does not become
    // an alert.
    const QString signal = kind + QLatin1Char(' ') + status + QLatin1Char(' ') + tool;

    MessagePresentation out;
    out.surface = surface;

    // 1. Approval.
    static const QSet<QString> approvalKinds{QStringLiteral("self_edit_proposal"),
                                             QStringLiteral("orchestrator_propose_worker"),
                                             QStringLiteral("approval_request")};
    if (approvalKinds.contains(kind)) {
        // A proposal without a status is taken as pending, and the approve and reject actions are
        // offered only in that state.
        const bool pending = status.isEmpty() || status == QLatin1String("pending");
        out.variant = MessageVariant::approval;
        out.body = cleanText(text);
        out.status = status.isEmpty() ? QStringLiteral("pending") : status;
        if (pending) {
            out.tone = MessageTone::action;
            out.title = QStringLiteral("Approval required");
            out.icon = QStringLiteral("checkmark.shield");
            out.actions = {PresentationAction::approve, PresentationAction::reject};
        } else {
            out.tone = status == QLatin1String("rejected") ? MessageTone::neutral : MessageTone::success;
            out.title = QStringLiteral("Approval resolved");
            out.icon = QStringLiteral("checkmark.circle");
        }
        return out;
    }

    // 2. Artifact or media.
    if (auto ref = artifact(meta)) {
        static const QSet<QString> mediaTypes{QStringLiteral("image"), QStringLiteral("video"), QStringLiteral("site")};
        out.variant = mediaTypes.contains(ref->type) ? MessageVariant::media : MessageVariant::artifact;
        out.tone = MessageTone::info;
        out.title = ref->name;
        out.status = status;
        out.icon = artifactIcon(ref->type);
        out.destination = ref->url;
        if (ref->hasDestination())
            out.actions = {PresentationAction::open};
        // The reference is moved into the result last, after type, name and url have been read
        // from it.
        out.artifact = std::move(ref);
        return out;
    }

    // 3. Service notice.
    static const QSet<QString> serviceKinds{QStringLiteral("team_lesson"), QStringLiteral("turn_cancelled"),
                                            QStringLiteral("interrupted")};
    // Has to come before the alert rule, whose failure pattern would match "turn_cancelled" and
    // "interrupted". Steps are kept out on purpose of the condition, so an interrupted step goes
    // on and becomes an alert.
    if (role != QLatin1String("step") && serviceKinds.contains(kind)) {
        out.variant = MessageVariant::service;
        out.title = cleanText(text);
        if (out.title.isEmpty())
            out.title = titleCase(kind);
        out.status = status;
        out.icon = QStringLiteral("info.circle");
        return out;
    }

    // 4. Alert.
    const QString errorText =
        firstString(meta, {QStringLiteral("user_message"), QStringLiteral("reason"), QStringLiteral("error")});
    // Any non-blank error text makes an alert, whatever the status says and whoever wrote the
    // message; without one, a failure word in kind, status or tool is needed.
    if (!errorText.isEmpty() || found(p.failure, signal)) {
        const QString cleanedError = cleanText(errorText);
        out.variant = MessageVariant::alert;
        out.tone = MessageTone::error;
        out.title = stepCopy(message, true).title;
        out.body = cleanedError;
        out.status = status.isEmpty() ? QStringLiteral("failed") : status;
        out.icon = QStringLiteral("exclamationmark.triangle.fill");
        if (!cleanedError.isEmpty())
            out.metadata = {{QStringLiteral("Reason"), cleanedError}};
        // Here the error text is searched too. Access is tested before budget, so an error naming
        // both gets the access advice; a reason of "insufficient_balance" alone leads to the
        // budget advice.
        const QString advice = signal + QLatin1Char(' ') + errorText.toLower();
        if (found(p.access, advice))
            out.nextAction = QStringLiteral("Check access and try again");
        else if (found(p.budget, advice))
            out.nextAction = QStringLiteral("Review the token budget and try again");
        else
            out.nextAction = QStringLiteral("Review the details and retry");
        return out;
    }

    // 5. Usage.
    if (kind == QLatin1String("turn_spend")) {
        const auto cost = meta.constFind(QStringLiteral("cost_usd"));
        // A missing or non-numeric cost counts as zero.
        const double usd = cost != meta.constEnd() ? cost->numberValue().value_or(0.0) : 0.0;
        const auto tokens = tokensForCost(usd);
        out.variant = MessageVariant::usage;
        out.status = QStringLiteral("done");
        out.icon = QStringLiteral("diamond.fill");
        // Amounts that round to no tokens get the general title: 0.0001 dollars is 0.2 tokens and
        // rounds to 0. A cost that cannot be converted ends here as well.
        if (!tokens || *tokens < 1)
            out.title = QStringLiteral("Recorded token usage");
        else
            out.title = QStringLiteral("Used ◆ ") + formatNumber(*tokens) + QStringLiteral(" for this response");
        return out;
    }

    // 6. Goal step.
    if (kind == QLatin1String("goal_step")) {
        const Copy copy = goalStepCopy(text);
        out.variant = MessageVariant::progress;
        out.tone = MessageTone::info;
        out.icon = copy.icon;
        out.title = copy.title;
        out.status = QStringLiteral("done");
        return out;
    }

    // 7. Steps and replies.
    const bool isStep = role == QLatin1String("step");
    // Either field may report the end: a status of "success" or a kind of "tool_done" is enough.
    const bool done = found(p.doneStatus, status) || found(p.doneKind, kind);
    if (isStep) {
        const bool sideEffect = found(p.sideEffect, tool + QLatin1Char(' ') + kind);
        const Copy copy = stepCopy(message, false);
        out.icon = copy.icon;
        out.title = copy.title;
        // Finished work with an outside effect becomes an event: the tool "send_email" with kind
        // "tool_done" gives "Sent an email" and, where a recipient is known, a "To" entry. The
        // same tool still running falls through to progress.
        if (done && sideEffect) {
            out.variant = MessageVariant::event;
            out.tone = MessageTone::success;
            out.status = QStringLiteral("done");
            const QString recipient = firstString(meta, {QStringLiteral("recipient"), QStringLiteral("to"),
                                                         QStringLiteral("delegate_to"), QStringLiteral("label")});
            if (!recipient.isEmpty())
                out.metadata = {{QStringLiteral("To"), cleanText(recipient)}};
            out.destination = firstSafeURL(meta);
            if (out.destination)
                out.actions = {PresentationAction::open};
            return out;
        }
        out.variant = MessageVariant::progress;
        out.tone = MessageTone::info;
        // Signs of running outweigh signs of completion, so "tool_start" with status "done" is
        // still running. A step that says nothing counts as running, and an unknown status is
        // passed on unchanged. MessageListRules compares this word to decide whether running work
        // is already shown.
        if (kind == QLatin1String("tool_start") || found(p.running, status))
            out.status = QStringLiteral("running");
        else if (done)
            out.status = QStringLiteral("done");
        else if (status.isEmpty())
            out.status = QStringLiteral("running");
        else
            out.status = status;
        return out;
    }

    // Bounds the time spent on very long replies: a heading beyond the limit does not make a
    // report. The body below is still the whole text.
    const QString head = text.size() > reportScanLimit ? text.left(reportScanLimit) : text;
    if (role == QLatin1String("assistant")
        && (found(p.reportHeading, head) || found(p.reportList, head) || found(p.reportSources, head))) {
        out.variant = MessageVariant::report;
        out.title = QStringLiteral("Report");
        out.body = text;
        return out;
    }

    out.variant = MessageVariant::plain;
    // The text is kept as written, without cleanText, because Markdown depends on its line breaks.
    out.body = text;
    return out;
}
