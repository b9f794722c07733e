/*
 * Turns one paragraph of inline Markdown into a list of styled runs in two stages. The text passes
 * first rewrite the string, so that source lines and bare web addresses become ordinary
 * "[text](address)" links and parentheses around cited links go. Parser then walks the result
 * once, cutting it into pieces while a linked list of emphasis runs and a stack of open brackets
 * record what may still pair up; build() replays the pieces into runs, and markMentions() splits
 * those where an "@name" lies. The order of the passes matters, because each one reads what the
 * one before it wrote. Helpers such as addressLength(), codeSpans() and BacktickRuns are shared,
 * so the passes and the parser agree on where addresses and code end.
 */
#include "Models/Markdown/InlineMarkdown.h"

#include "Models/Text/IcuRegex.h"
#include "Models/Markdown/MarkdownNormalizers.h"
#include "Models/Markdown/MarkdownSyntax.h"
#include "Models/Foundation/SafeHTTPURL.h"

#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <array>
#include <optional>
#include <vector>

using namespace MarkdownSyntax;

namespace {

// The word every folded source line shows before its host.
const QString sourceWord = QStringLiteral("Источник · ");

// The address parts match greedily and possessively, so they also take closing punctuation such as
// a full stop or ")". Callers cut that off with addressLength() and put it back after the link.
struct Patterns {
    // Case-insensitive, group 1 is the address.
    QRegularExpression sourceLabel =
        compile("(?:" ICU_B "SOURCES?" ICU_B "|Источники?)" ICU_S "*+:" ICU_S "*+(https?://[^" ICU_S_CHARS "<>\"']++)",
                QRegularExpression::CaseInsensitiveOption);
    QRegularExpression webAddress = compile("https?://[^" ICU_S_CHARS "<>\"']++");
    // Needs at least one letter, digit, "_" or "-" after the "@", so a bare "@" is no mention.
    // \p{L} takes letters of any script, while the digits are ASCII.
    QRegularExpression mention = compile(R"(@[\p{L}0-9_-]++)");
};

// The expressions are compiled on the first call and reused afterwards. Callers test isValid() and
// hand back their input unchanged if a pattern did not compile.
const Patterns& patterns()
{
    static const Patterns p;
    return p;
}

// The four ranges are "!" to "/", ":" to "@", "[" to "`" and "{" to "~". This set also decides
// what a backslash can escape, in Parser as well as in resolveEscapes() and codeSpans(), so a
// change here moves all of them.
bool isAsciiPunctuation(char16_t c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlphanumeric(char16_t c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// The code point that ends just before `at` (0 at the start of the text).
char32_t codePointBefore(QStringView text, qsizetype at)
{
    if (at <= 0)
        return 0;
    const char16_t c = text[at - 1].unicode();
    // A character outside the basic plane takes two UTF-16 units. They are joined here because the
    // category lookup of a lone half would say "surrogate" instead of naming the kind of the real
    // character.
    if (QChar::isLowSurrogate(c) && at >= 2 && QChar::isHighSurrogate(text[at - 2].unicode()))
        return QChar::surrogateToUcs4(text[at - 2].unicode(), c);
    return c;
}

// The code point that starts at `at` (0 at the end of the text).
char32_t codePointAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return 0;
    const char16_t c = text[at].unicode();
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode()))
        return QChar::surrogateToUcs4(c, text[at + 1].unicode());
    return c;
}

// White space as the emphasis rules read it: tab, line feed, form feed, carriage return and
// the space separators; the ends of the text count as white space.
bool isFlankingSpace(char32_t c)
{
    if (c == 0 || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ')
        return true;
    // ASCII is settled above, so the Unicode category is looked up for the rest alone. A no-break
    // space (U+00A0) counts as white space by this test.
    return c >= 0x80 && QChar::category(c) == QChar::Separator_Space;
}

// ASCII symbols such as "$" and "+" count as punctuation, but beyond ASCII the punctuation
// categories alone do, so "€" (a currency symbol) does not. The ends of the text, passed as 0, are
// white space and not punctuation.
bool isFlankingPunctuation(char32_t c)
{
    if (c == 0)
        return false;
    if (c < 0x80)
        return isAsciiPunctuation(char16_t(c));
    switch (QChar::category(c)) {
    case QChar::Punctuation_Connector: case QChar::Punctuation_Dash: case QChar::Punctuation_Open:
    case QChar::Punctuation_Close: case QChar::Punctuation_InitialQuote: case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

// May return text.size(), so callers check the bound before they read the character there.
qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && isIcuSpace(text[at].unicode()))
        ++at;
    return at;
}

// ---------------------------------------------------------------------------------------
// Character references.

char32_t namedReference(QStringView name)
{
    // Lookup is case-sensitive, and 0 means "unknown name", so no entry may map to 0.
    static const QHash<QString, char32_t> names = {
        {QStringLiteral("amp"), U'&'},       {QStringLiteral("lt"), U'<'},        {QStringLiteral("gt"), U'>'},
        {QStringLiteral("quot"), U'"'},      {QStringLiteral("apos"), U'\''},     {QStringLiteral("nbsp"), 0x00A0},
        {QStringLiteral("copy"), 0x00A9},    {QStringLiteral("reg"), 0x00AE},     {QStringLiteral("trade"), 0x2122},
        {QStringLiteral("hellip"), 0x2026},  {QStringLiteral("mdash"), 0x2014},   {QStringLiteral("ndash"), 0x2013},
        {QStringLiteral("laquo"), 0x00AB},   {QStringLiteral("raquo"), 0x00BB},   {QStringLiteral("lsquo"), 0x2018},
        {QStringLiteral("rsquo"), 0x2019},   {QStringLiteral("ldquo"), 0x201C},   {QStringLiteral("rdquo"), 0x201D},
        {QStringLiteral("bdquo"), 0x201E},   {QStringLiteral("bull"), 0x2022},    {QStringLiteral("middot"), 0x00B7},
        {QStringLiteral("euro"), 0x20AC},    {QStringLiteral("pound"), 0x00A3},   {QStringLiteral("yen"), 0x00A5},
        {QStringLiteral("cent"), 0x00A2},    {QStringLiteral("deg"), 0x00B0},     {QStringLiteral("times"), 0x00D7},
        {QStringLiteral("divide"), 0x00F7},  {QStringLiteral("plusmn"), 0x00B1},  {QStringLiteral("minus"), 0x2212},
        {QStringLiteral("larr"), 0x2190},    {QStringLiteral("rarr"), 0x2192},    {QStringLiteral("uarr"), 0x2191},
        {QStringLiteral("darr"), 0x2193},    {QStringLiteral("harr"), 0x2194},    {QStringLiteral("check"), 0x2713},
        {QStringLiteral("sect"), 0x00A7},    {QStringLiteral("para"), 0x00B6},    {QStringLiteral("shy"), 0x00AD},
        {QStringLiteral("ensp"), 0x2002},    {QStringLiteral("emsp"), 0x2003},    {QStringLiteral("thinsp"), 0x2009},
        {QStringLiteral("zwj"), 0x200D},     {QStringLiteral("zwnj"), 0x200C},    {QStringLiteral("num"), U'#'},
        {QStringLiteral("ast"), U'*'},       {QStringLiteral("lowbar"), U'_'},    {QStringLiteral("grave"), U'`'},
        {QStringLiteral("lsqb"), U'['},      {QStringLiteral("rsqb"), U']'},      {QStringLiteral("lpar"), U'('},
        {QStringLiteral("rpar"), U')'},      {QStringLiteral("excl"), U'!'},      {QStringLiteral("commat"), U'@'},
    };
    return names.value(name.toString(), 0);
}

// `end` is the index just past the closing ";", where the caller resumes reading.
struct Reference {
    QString text;
    qsizetype end = 0;
};

// The character reference ("&amp;", "&#64;", "&#x40;") that starts at `at`: the characters it
// stands for and where it ends. Unknown names are no reference.
std::optional<Reference> characterReference(QStringView text, qsizetype at)
{
    const qsizetype n = text.size();
    qsizetype k = at + 1;
    if (k < n && text[k] == u'#') {
        ++k;
        const bool hex = k < n && (text[k] == u'x' || text[k] == u'X');
        if (hex)
            ++k;
        const qsizetype start = k;
        const int base = hex ? 16 : 10;
        // Seven decimal digits (at most 9999999) or six hex digits fit easily in 32 bits, so the
        // sum below cannot overflow. A longer number leaves k on a digit instead of ";" and is
        // then no reference.
        const qsizetype longest = hex ? 6 : 7;
        char32_t value = 0;
        while (k < n && k - start < longest) {
            const char16_t c = text[k].unicode();
            int v = -1;
            if (isAsciiDigit(c))
                v = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                v = 10 + (c - u'a');
            else if (hex && c >= u'A' && c <= u'F')
                v = 10 + (c - u'A');
            if (v < 0)
                break;
            // For "&#x40;" starting at 0 the value goes 4, then 4 * 16 + 0 = 64, which is "@"; k
            // stops on the ";" at 5 and the reference ends at 6.
            value = value * base + char32_t(v);
            ++k;
        }
        if (k == start || k >= n || text[k] != u';')
            return std::nullopt;
        // Zero, values past the last Unicode code point and surrogate halves are no characters of
        // their own, so they are shown as U+FFFD and the reference is still consumed.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = QChar::ReplacementCharacter;
        return Reference{QString::fromUcs4(&value, 1), k + 1};
    }
    const qsizetype start = k;
    while (k < n && k - start <= 32 && isAsciiAlphanumeric(text[k].unicode()))
        ++k;
    if (k == start || k >= n || text[k] != u';')
        return std::nullopt;
    const char32_t value = namedReference(text.sliced(start, k - start));
    if (value == 0)
        return std::nullopt;
    return Reference{QString::fromUcs4(&value, 1), k + 1};
}

// A link's address as written, with its backslash escapes and character references resolved.
QString resolveEscapes(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < text.size();) {
        const char16_t c = text[k].unicode();
        // The backslash is tested before "&", so "\&amp;" gives the plain text "&amp;" and is not
        // read as a reference. A backslash before anything but ASCII punctuation stays as it is.
        if (c == u'\\' && k + 1 < text.size() && isAsciiPunctuation(text[k + 1].unicode())) {
            out.append(text[k + 1]);
            k += 2;
        } else if (c == u'&') {
            if (const auto reference = characterReference(text, k)) {
                out.append(reference->text);
                k = reference->end;
            } else {
                out.append(text[k]);
                ++k;
            }
        } else {
            out.append(text[k]);
            ++k;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Code spans.

// Where code spans may close: the backtick runs of the text as written, by length, each in
// text order. Openers are met in text order, so the cursor of each length only moves on.
class BacktickRuns {
public:
    // Runs are recorded whole: "`a``b`" gives length 1 the starts 0 and 5, and length 2 the start
    // 2. The two backticks in the middle can therefore not close a span opened by one.
    explicit BacktickRuns(QStringView text)
    {
        for (qsizetype i = text.indexOf(u'`'); i >= 0;) {
            qsizetype j = i;
            while (j < text.size() && text[j] == u'`')
                ++j;
            m_runs[j - i].starts.append(i);
            i = text.indexOf(u'`', j);
        }
    }

    // Where the first run of exactly `length` backticks at or after `from` starts, or -1.
    qsizetype closer(qsizetype length, qsizetype from)
    {
        const auto it = m_runs.find(length);
        if (it == m_runs.end())
            return -1;
        Runs& runs = *it;
        while (runs.next < runs.starts.size() && runs.starts[runs.next] < from)
            ++runs.next;
        return runs.next < runs.starts.size() ? runs.starts[runs.next] : -1;
    }

private:
    struct Runs {
        QList<qsizetype> starts;
        qsizetype next = 0;
    };
    QHash<qsizetype, Runs> m_runs;
};

// What a code span shows: line breaks become spaces, and one space comes off each end when
// both ends have one and the span is not all spaces.
QString codeContent(QStringView inner)
{
    QString out = inner.toString();
    // "\r\n" goes first; replaced one by one, its two characters would show as two spaces.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    // One space comes off and no more: "  a  " becomes " a ", while a span of three spaces stays
    // three spaces.
    if (out.size() >= 2 && out.front() == u' ' && out.back() == u' ') {
        for (QChar c : std::as_const(out)) {
            if (c != u' ')
                return out.sliced(1, out.size() - 2);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// The inline syntax: one pass over the text into pieces, with the emphasis delimiters kept in
// a stack and resolved by the rules of CommonMark (left- and right-flanking runs, the rule of
// three), brackets resolved at their closing "]".

enum class Marker : quint8 { StrongOn, StrongOff, EmphasisOn, EmphasisOff, LinkOn, LinkOff, ImageOn, ImageOff };

// The parser's intermediate form. Pieces lie in text order and are addressed by index, so that a
// later "]" or closing run can still change one that was added earlier, for example turn "[" into
// a link's start.
struct Piece {
    enum class Kind : quint8 { Text, Code, Delimiter, Bracket, Marker };
    Kind kind = Kind::Text;
    // Text and code: what is shown. A delimiter run: its marks not used for emphasis. An
    // open bracket: "[" or "![". A link's start: its address.
    QString text;
    Marker marker = Marker::LinkOff;
    // Delimiter runs.
    char16_t mark = 0;
    // The length of the run as written. `text` shrinks as marks are used up, but the rule of three
    // has to be judged by the first length.
    int original = 0;
    bool canOpen = false;
    bool canClose = false;
    // Both lists are kept in the order build() applies them: `closes` has the innermost style
    // first and `opens` the outermost first.
    QVarLengthArray<Marker, 2> closes; // before the remaining marks
    QVarLengthArray<Marker, 2> opens;  // after the remaining marks
};

// Holds a view and no copy, so the text must outlive the parser. Each branch of runs() has to move
// `i` forward, or the loop would not end.
class Parser {
public:
    explicit Parser(QStringView text) : s(text), n(text.size()), m_backticks(text) {}

    QList<InlineRun> runs()
    {
        while (i < n) {
            const char16_t c = s[i].unicode();
            switch (c) {
            case u'\\':
                escape();
                break;
            case u'`':
                codeSpan();
                break;
            case u'*':
            case u'_':
                delimiterRun();
                break;
            case u'[':
                openBracket(false);
                break;
            case u'!':
                if (i + 1 < n && s[i + 1] == u'[')
                    openBracket(true);
                else
                    literal(1);
                break;
            case u']':
                closeBracket();
                break;
            case u'<':
                // A failed angleAutolink() leaves `i` and the pieces untouched, so the "<" can be
                // shown as typed.
                if (!angleAutolink())
                    literal(1);
                break;
            case u'&':
                if (const auto reference = characterReference(s, i)) {
                    // The resolved character goes straight into pending text and is not read as
                    // syntax: "&ast;" shows a star that cannot start emphasis.
                    m_pending.append(reference->text);
                    i = reference->end;
                } else {
                    literal(1);
                }
                break;
            default: {
                qsizetype j = i + 1;
                while (j < n && !isSpecial(s[j].unicode()))
                    ++j;
                literal(j - i);
            }
            }
        }
        // Text still pending must become a piece before build() reads the list. Brackets still
        // open by now keep their Bracket piece and show as "[" or "![".
        flush();
        processEmphasis(-1);
        return build();
    }

private:
    // A node of a doubly linked list kept inside m_delimiters. The links are indexes, with -1 for
    // none, because pointers would break when the vector grows.
    struct Delimiter {
        int piece = -1;
        int prev = -1;
        int next = -1;
    };
    // `active` is cleared on a "[" that precedes a finished link; its "]" then stays plain text.
    // Images keep theirs, so a picture may have a link in its description.
    struct Bracket {
        int piece = -1;
        bool image = false;
        bool active = true;
        int bottom = -1; // the last delimiter before the bracket
    };

    // Must name the same characters as the cases in runs(). One missing here would be swallowed by
    // the run of ordinary text before it and not reach its case.
    static bool isSpecial(char16_t c)
    {
        switch (c) {
        case u'\\': case u'`': case u'*': case u'_': case u'[': case u'!': case u']': case u'<': case u'&':
            return true;
        default:
            return false;
        }
    }

    void literal(qsizetype length)
    {
        m_pending.append(s.sliced(i, length));
        i += length;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        Piece piece;
        piece.text = std::move(m_pending);
        m_pieces.push_back(std::move(piece));
        m_pending = QString();
    }

    // Pending text is flushed first, so the new piece lands after the text that precedes it. The
    // returned index stays good for the parser's life, as pieces are appended and not removed.
    int add(Piece piece)
    {
        flush();
        m_pieces.push_back(std::move(piece));
        return int(m_pieces.size()) - 1;
    }

    void addMarker(Marker marker, const QString& address = {})
    {
        Piece piece;
        piece.kind = Piece::Kind::Marker;
        piece.marker = marker;
        piece.text = address;
        add(std::move(piece));
    }

    // A backslash before anything but ASCII punctuation or a line feed is shown itself, and the
    // next character is then read as usual.
    void escape()
    {
        if (i + 1 < n) {
            const char16_t next = s[i + 1].unicode();
            if (isAsciiPunctuation(next)) {
                m_pending.append(s[i + 1]);
                i += 2;
                return;
            }
            if (next == u'\n') { // a hard line break: the backslash goes, the break stays
                m_pending.append(u'\n');
                i += 2;
                return;
            }
        }
        literal(1);
    }

    void codeSpan()
    {
        qsizetype j = i;
        while (j < n && s[j] == u'`')
            ++j;
        const qsizetype length = j - i;
        const qsizetype closer = m_backticks.closer(length, j);
        // The whole run becomes text when nothing closes it. Moving on by one character instead
        // would let the rest of the run open a shorter span.
        if (closer < 0) {
            literal(length);
            return;
        }
        Piece piece;
        piece.kind = Piece::Kind::Code;
        piece.text = codeContent(s.sliced(j, closer - j));
        add(std::move(piece));
        i = closer + length;
    }

    // Classifies a run of "*" or "_" by its neighbours and queues it; pairing waits for
    // processEmphasis(). Neighbours are taken from the text as written, before escapes and
    // references are resolved.
    void delimiterRun()
    {
        const qsizetype start = i;
        const char16_t mark = s[i].unicode();
        while (i < n && s[i] == mark)
            ++i;
        const char32_t before = codePointBefore(s, start);
        const char32_t after = codePointAt(s, i);
        const bool spaceBefore = isFlankingSpace(before);
        const bool spaceAfter = isFlankingSpace(after);
        const bool punctuationBefore = isFlankingPunctuation(before);
        const bool punctuationAfter = isFlankingPunctuation(after);
        // A left-flanking run leans on the text after it, a right-flanking one on the text before
        // it. In "a *b" the star has a space before and a letter after, so it is left-flanking
        // alone and can open but not close.
        const bool left = !spaceAfter && (!punctuationAfter || spaceBefore || punctuationBefore);
        const bool right = !spaceBefore && (!punctuationBefore || spaceAfter || punctuationAfter);

        Piece piece;
        piece.kind = Piece::Kind::Delimiter;
        piece.text = s.sliced(start, i - start).toString();
        piece.mark = mark;
        piece.original = int(qMin<qsizetype>(i - start, 1 << 20));
        if (mark == u'*') {
            piece.canOpen = left;
            piece.canClose = right;
        } else {
            // "_" is stricter than "*" inside words: in "snake_case" the run flanks both ways with
            // no punctuation beside it, so it can neither open nor close, while "a*b*c" does get
            // emphasis.
            piece.canOpen = left && (!right || punctuationBefore);
            piece.canClose = right && (!left || punctuationAfter);
        }
        const bool useful = piece.canOpen || piece.canClose;
        const int index = add(std::move(piece));
        // A run that can do neither keeps its piece and is shown, but stays out of the list so
        // that pairing need not step over it.
        if (!useful)
            return;
        m_delimiters.push_back(Delimiter{index, m_tail, -1});
        const int d = int(m_delimiters.size()) - 1;
        if (m_tail >= 0)
            m_delimiters[m_tail].next = d;
        else
            m_head = d;
        m_tail = d;
    }

    void openBracket(bool image)
    {
        Piece piece;
        piece.kind = Piece::Kind::Bracket;
        piece.text = image ? QStringLiteral("![") : QStringLiteral("[");
        const int index = add(std::move(piece));
        // The current tail is remembered so that closing this bracket resolves the emphasis inside
        // it and leaves earlier runs alone.
        m_brackets.push_back(Bracket{index, image, true, m_tail});
        i += image ? 2 : 1;
    }

    void closeBracket()
    {
        if (m_brackets.empty()) {
            literal(1);
            return;
        }
        // The bracket is popped whether or not it makes a link. On failure its piece still shows
        // "[", and runs inside it stay queued and may pair with runs outside.
        const Bracket bracket = m_brackets.back();
        m_brackets.pop_back();
        std::optional<std::pair<qsizetype, QString>> tail;
        if (bracket.active)
            tail = inlineLinkTail(i + 1);
        if (!tail) {
            literal(1);
            return;
        }
        flush();
        // Emphasis inside the link is settled now, so it cannot cross the link's edge: in "*a
        // [b*](u)" the inner star finds no opener above `bottom` and stays a plain star.
        processEmphasis(bracket.bottom);
        // The reference is finished with before addMarker() runs, since adding a piece can move
        // the vector's storage.
        Piece& open = m_pieces[size_t(bracket.piece)];
        open.kind = Piece::Kind::Marker;
        open.marker = bracket.image ? Marker::ImageOn : Marker::LinkOn;
        open.text = tail->second;
        addMarker(bracket.image ? Marker::ImageOff : Marker::LinkOff);
        // Links never hold links: the brackets before this one can no longer make one.
        if (!bracket.image) {
            for (auto it = m_brackets.rbegin(); it != m_brackets.rend(); ++it) {
                if (it->image)
                    continue;
                // When a bracket is switched off, the link brackets before it are switched off
                // too, so the first inactive one met ends the walk. This keeps long series of "["
                // cheap.
                if (!it->active)
                    break;
                it->active = false;
            }
        }
        i = tail->first;
    }

    // "(address "title")" after a "]": where it ends and the address; nothing when the text
    // there is no such tail.
    std::optional<std::pair<qsizetype, QString>> inlineLinkTail(qsizetype at) const
    {
        if (at >= n || s[at] != u'(')
            return std::nullopt;
        qsizetype k = skipSpaces(s, at + 1);
        if (k >= n)
            return std::nullopt;
        // "()" is a valid tail with an empty address, so the brackets still vanish from the shown
        // text.
        if (s[k] == u')')
            return std::pair{k + 1, QString()};
        QString address;
        if (s[k] == u'<') {
            qsizetype j = k + 1;
            while (j < n && s[j] != u'>') {
                const char16_t c = s[j].unicode();
                if (c == u'\n' || c == u'<')
                    return std::nullopt;
                // An escaped character is stepped over as a pair, so "\>" does not end the
                // address. The escapes themselves are resolved afterwards on the whole slice.
                j += (c == u'\\' && j + 1 < n && isAsciiPunctuation(s[j + 1].unicode())) ? 2 : 1;
            }
            if (j >= n)
                return std::nullopt;
            address = resolveEscapes(s.sliced(k + 1, j - k - 1));
            k = j + 1;
        } else {
            qsizetype j = k;
            // Balanced parentheses belong to the address: in "(a(b)c)" the inner pair raises depth
            // to 1 and back to 0, and the last ")" is met at depth 0 and ends it. More than 32
            // open levels make the tail invalid.
            int depth = 0;
            while (j < n) {
                const char16_t c = s[j].unicode();
                if (c == u'\\' && j + 1 < n && isAsciiPunctuation(s[j + 1].unicode())) {
                    j += 2;
                    continue;
                }
                if (isIcuSpace(c))
                    break;
                if (c == u'(') {
                    if (++depth > 32)
                        return std::nullopt;
                } else if (c == u')') {
                    if (depth == 0)
                        break;
                    --depth;
                }
                ++j;
            }
            if (depth != 0 || j == k)
                return std::nullopt;
            address = resolveEscapes(s.sliced(k, j - k));
            k = j;
        }
        qsizetype q = skipSpaces(s, k);
        if (q < n && s[q] == u')')
            return std::pair{q + 1, address};
        // A title must be parted from the address by white space; q == k means there was none.
        if (q == k || q >= n)
            return std::nullopt;
        // A title, which is not shown.
        const char16_t open = s[q].unicode();
        const char16_t close = open == u'"' ? u'"' : open == u'\'' ? u'\'' : open == u'(' ? u')' : 0;
        if (close == 0)
            return std::nullopt;
        qsizetype j = q + 1;
        while (j < n && s[j] != close) {
            const char16_t c = s[j].unicode();
            if (c == u'\\' && j + 1 < n && isAsciiPunctuation(s[j + 1].unicode())) {
                j += 2;
                continue;
            }
            // A title in parentheses may hold another "(" only when it is escaped.
            if (close == u')' && c == u'(')
                return std::nullopt;
            ++j;
        }
        if (j >= n)
            return std::nullopt;
        q = skipSpaces(s, j + 1);
        if (q < n && s[q] == u')')
            return std::pair{q + 1, address};
        return std::nullopt;
    }

    // "<scheme:…>" becomes a link showing its address; "<name@host>" shows the address
    // without a link (only web addresses are ever links).
    bool angleAutolink()
    {
        const qsizetype j = i + 1;
        if (j < n && isAsciiLetter(s[j].unicode())) {
            qsizetype k = j + 1;
            // A scheme is 2 to 32 characters long and starts with a letter. The lower bound keeps
            // "<c:…>" from being taken for one.
            while (k < n && k - j < 32) {
                const char16_t c = s[k].unicode();
                if (!isAsciiAlphanumeric(c) && c != u'+' && c != u'.' && c != u'-')
                    break;
                ++k;
            }
            if (k - j >= 2 && k < n && s[k] == u':') {
                qsizetype m = k + 1;
                while (m < n) {
                    const char16_t c = s[m].unicode();
                    // A space, a control character or another "<" before the ">" means this is no
                    // autolink, and the mail form is tried next.
                    if (c == u'>' || c == u'<' || c <= 0x20 || c == 0x7F)
                        break;
                    ++m;
                }
                if (m < n && s[m] == u'>') {
                    const QString address = s.sliced(j, m - j).toString();
                    // The address goes in raw, both as target and as shown text, because
                    // backslashes and references have no meaning between angle brackets. Whether
                    // it becomes a link is decided in build(), by SafeHTTPURL.
                    addMarker(Marker::LinkOn, address);
                    Piece text;
                    text.text = address;
                    add(std::move(text));
                    addMarker(Marker::LinkOff);
                    i = m + 1;
                    return true;
                }
            }
        }
        const qsizetype at = mailAddressEnd(j);
        if (at < 0)
            return false;
        literalFrom(j, at - j);
        i = at + 1;
        return true;
    }

    // Unlike literal() this leaves `i` where it is; angleAutolink() moves it past the ">" itself.
    void literalFrom(qsizetype start, qsizetype length) { m_pending.append(s.sliced(start, length)); }

    // Where the ">" of "<name@host>" that starts at `from` is, or -1.
    qsizetype mailAddressEnd(qsizetype from) const
    {
        static const QString localSpecials = QStringLiteral(".!#$%&'*+/=?^_`{|}~-");
        qsizetype k = from;
        while (k < n && (isAsciiAlphanumeric(s[k].unicode()) || localSpecials.contains(s[k])))
            ++k;
        if (k == from || k >= n || s[k] != u'@')
            return -1;
        qsizetype labelStart = ++k;
        while (true) {
            while (k < n && (isAsciiAlphanumeric(s[k].unicode()) || s[k] == u'-'))
                ++k;
            const qsizetype length = k - labelStart;
            // Host labels are 1 to 63 characters with no "-" at either end. The test for length 0
            // has to come first, since labelStart may then lie at the end of the text and could
            // not be read.
            if (length == 0 || length > 63 || s[labelStart] == u'-' || s[k - 1] == u'-')
                return -1;
            if (k < n && s[k] == u'.') {
                labelStart = ++k;
                continue;
            }
            return k < n && s[k] == u'>' ? k : -1;
        }
    }

    // Pairs the delimiter runs above `bottom` into emphasis and strong emphasis.
    void processEmphasis(int bottom)
    {
        // Twelve floors for the backward search, one for each kind of closer. Once a kind has
        // failed to find an opener above some run, later closers of that kind need not look below
        // that point again, which avoids quadratic time on long series of marks.
        std::array<int, 12> openersBottom;
        openersBottom.fill(bottom);
        int current = bottom >= 0 ? m_delimiters[size_t(bottom)].next : m_head;
        while (current >= 0) {
            Piece& closer = m_pieces[size_t(m_delimiters[size_t(current)].piece)];
            if (!closer.canClose) {
                current = m_delimiters[size_t(current)].next;
                continue;
            }
            // The kind covers what the match test depends on: mark, ability to open, and length
            // modulo 3. A "_" run of length 4 that can also open gets 6 + 3 + 1 = 10.
            const size_t kind = (closer.mark == u'*' ? 0 : 6) + (closer.canOpen ? 3 : 0) + size_t(closer.original % 3);
            int opener = m_delimiters[size_t(current)].prev;
            int found = -1;
            while (opener >= 0 && opener != bottom && opener != openersBottom[kind]) {
                const Piece& candidate = m_pieces[size_t(m_delimiters[size_t(opener)].piece)];
                if (candidate.mark == closer.mark && candidate.canOpen) {
                    // The rule of three: in "*foo**bar*" the middle run can open and close, and 1
                    // + 2 is divisible by 3, so it does not close the first star. The last star
                    // refuses the middle run for the same reason and pairs with the first, and
                    // "**" is shown inside the emphasis.
                    const bool oddMatch = (candidate.canClose || closer.canOpen) &&
                                          (candidate.original + closer.original) % 3 == 0 &&
                                          !(candidate.original % 3 == 0 && closer.original % 3 == 0);
                    if (!oddMatch) {
                        found = opener;
                        break;
                    }
                }
                opener = m_delimiters[size_t(opener)].prev;
            }
            if (found < 0) {
                openersBottom[kind] = m_delimiters[size_t(current)].prev;
                const int next = m_delimiters[size_t(current)].next;
                // A run that cannot open and found no opener will not pair with anything, so it
                // leaves the list. One that can open stays as a candidate for later closers.
                if (!closer.canOpen)
                    unlink(current);
                current = next;
                continue;
            }
            Piece& open = m_pieces[size_t(m_delimiters[size_t(found)].piece)];
            // Strong is preferred while both sides have two marks left. For "***a***" the first
            // round uses two marks and the second the remaining one, giving emphasis around
            // strong.
            const qsizetype use = (open.text.size() >= 2 && closer.text.size() >= 2) ? 2 : 1;
            open.text.chop(use);
            closer.text.chop(use);
            // A later pairing of the same opener lies further out, so its marker goes to the
            // front. For "***a***" `opens` ends up as EmphasisOn, StrongOn and `closes` as
            // StrongOff, EmphasisOff, which nests properly.
            open.opens.insert(open.opens.cbegin(), use == 2 ? Marker::StrongOn : Marker::EmphasisOn);
            closer.closes.append(use == 2 ? Marker::StrongOff : Marker::EmphasisOff);
            // The runs between the two can no longer pair with anything outside.
            m_delimiters[size_t(found)].next = current;
            m_delimiters[size_t(current)].prev = found;
            if (open.text.isEmpty())
                unlink(found);
            // A closer with marks left stays current and looks for another opener in the next
            // round.
            if (closer.text.isEmpty()) {
                const int next = m_delimiters[size_t(current)].next;
                unlink(current);
                current = next;
            }
        }
        // Whatever is left above `bottom` is dropped from the list, so it cannot pair later. Its
        // pieces remain and show their unused marks.
        if (bottom >= 0) {
            m_delimiters[size_t(bottom)].next = -1;
            m_tail = bottom;
        } else {
            m_head = -1;
            m_tail = -1;
        }
    }

    // Takes the run out of the list but leaves its record and its piece, so other stored indexes
    // stay valid.
    void unlink(int d)
    {
        const Delimiter record = m_delimiters[size_t(d)];
        if (record.prev >= 0)
            m_delimiters[size_t(record.prev)].next = record.next;
        else
            m_head = record.next;
        if (record.next >= 0)
            m_delimiters[size_t(record.next)].prev = record.prev;
        else
            m_tail = record.prev;
    }

    QList<InlineRun> build() const
    {
        QList<InlineRun> out;
        // Counters and not flags, because styles can nest: in "**a **b** c**" the inner end must
        // not switch off the outer strong.
        int strong = 0;
        int emphasis = 0;
        // A stack whose entries may be empty. An address that is refused still pushes an entry,
        // because LinkOff takes one off; its text is then shown without a link.
        QList<std::optional<QUrl>> links;
        const auto apply = [&](Marker marker, const QString& address) {
            switch (marker) {
            case Marker::StrongOn: ++strong; break;
            case Marker::StrongOff: --strong; break;
            case Marker::EmphasisOn: ++emphasis; break;
            case Marker::EmphasisOff: --emphasis; break;
            case Marker::LinkOn: links.append(SafeHTTPURL::parse(QStringView(address))); break;
            case Marker::LinkOff:
                if (!links.isEmpty())
                    links.removeLast();
                break;
            case Marker::ImageOn:
            case Marker::ImageOff:
                break; // a picture shows its description, and never loads
            }
        };
        const auto emit = [&](const QString& text, bool code) {
            if (text.isEmpty())
                return;
            InlineRun run;
            run.text = text;
            run.strong = strong > 0;
            run.emphasis = emphasis > 0;
            run.code = code;
            if (!links.isEmpty())
                run.link = links.last();
            // Neighbours of the same style are joined, so text that was split by an escape, a
            // bracket or an unused mark comes out as one run.
            if (!out.isEmpty() && out.last().sameStyle(run))
                out.last().text.append(text);
            else
                out.append(std::move(run));
        };
        for (const Piece& piece : m_pieces) {
            switch (piece.kind) {
            case Piece::Kind::Text:
            case Piece::Kind::Bracket:
                emit(piece.text, false);
                break;
            case Piece::Kind::Code:
                emit(piece.text, true);
                break;
            // Ended styles go off before the leftover marks and new ones go on after them. In
            // "**a*" the opener has one star left, which is shown before the emphasis begins.
            case Piece::Kind::Delimiter:
                for (Marker marker : piece.closes)
                    apply(marker, {});
                emit(piece.text, false);
                for (Marker marker : piece.opens)
                    apply(marker, {});
                break;
            case Piece::Kind::Marker:
                apply(piece.marker, piece.text);
                break;
            }
        }
        return out;
    }

    QStringView s;
    const qsizetype n;
    qsizetype i = 0;
    QString m_pending;
    std::vector<Piece> m_pieces;
    std::vector<Delimiter> m_delimiters;
    // The ends of the list of runs that may still pair; both are -1 when it is empty.
    int m_head = -1;
    int m_tail = -1;
    std::vector<Bracket> m_brackets;
    BacktickRuns m_backticks;
};

// "@name" runs are marked over the text as shown, across runs of other styles.
QList<InlineRun> markMentions(const QList<InlineRun>& runs)
{
    QString plain;
    for (const InlineRun& run : runs)
        plain.append(run.text);
    if (!plain.contains(u'@'))
        return runs;
    const QRegularExpression& re = patterns().mention;
    if (!re.isValid())
        return runs;
    QList<std::pair<qsizetype, qsizetype>> mentions;
    // The positions found here are applied to the runs themselves, so this relies on wellFormed()
    // keeping the length of the text.
    for (auto it = re.globalMatch(wellFormed(plain)); it.hasNext();) {
        const auto m = it.next();
        mentions.append({m.capturedStart(), m.capturedEnd()});
    }
    if (mentions.isEmpty())
        return runs;

    QList<InlineRun> out;
    const auto append = [&out](InlineRun run) {
        if (!out.isEmpty() && out.last().sameStyle(run))
            out.last().text.append(run.text);
        else
            out.append(std::move(run));
    };
    qsizetype offset = 0;
    qsizetype next = 0;
    // Walks runs and mentions side by side, with positions counted over the joined text. For "hi
    // @an" followed by a strong "na", the mention covers 3 to 8: the first run splits into "hi "
    // and "@an", and the second, 6 to 8, is marked whole and stays strong.
    for (const InlineRun& run : runs) {
        const qsizetype end = offset + run.text.size();
        qsizetype at = offset;
        while (at < end) {
            // Mentions that end at or before the current position are done with; one that reaches
            // into the next run is kept for it.
            while (next < mentions.size() && mentions[next].second <= at)
                ++next;
            InlineRun part = run;
            if (next < mentions.size() && mentions[next].first < end) {
                const qsizetype from = qMax(mentions[next].first, at);
                if (from > at) {
                    part.text = run.text.sliced(at - offset, from - at);
                    append(part);
                }
                const qsizetype to = qMin(mentions[next].second, end);
                part.text = run.text.sliced(from - offset, to - from);
                part.mention = true;
                append(part);
                at = to;
            } else {
                part.text = run.text.sliced(at - offset, end - at);
                append(part);
                at = end;
            }
        }
        offset = end;
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Links written by the text passes.

// A link's text, shown as written: the marks the inline syntax reads are escaped.
void appendEscapedText(QString& out, QStringView text)
{
    // Parser::escape() undoes this: "a*b" is written as "a\*b" and shown as "a*b" again. Without
    // it, a "_" or "]" in an address used as link text would be read as syntax.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\': case u'`': case u'*': case u'_': case u'[': case u']': case u'&': case u'<': case u'>': case u'!':
            out.append(u'\\');
            break;
        default:
            break;
        }
        out.append(c);
    }
}

// A link's address, read back exactly: escapes, references and parentheses are escaped.
void appendEscapedAddress(QString& out, QStringView address)
{
    // White space is not escaped and would end the address in inlineLinkTail(), so callers must
    // pass one without any; the web address patterns ensure that.
    for (QChar c : address) {
        switch (c.unicode()) {
        case u'\\': case u'(': case u')': case u'&': case u'<': case u'>':
            out.append(u'\\');
            break;
        default:
            break;
        }
        out.append(c);
    }
}

QString markdownLink(QStringView text, QStringView address)
{
    QString out;
    out.reserve(text.size() + address.size() + 8);
    out.append(u'[');
    appendEscapedText(out, text);
    out.append(QStringLiteral("]("));
    appendEscapedAddress(out, address);
    out.append(u')');
    return out;
}

// The label of a source line: the address's host without a leading "www.".
QString sourceLabel(QStringView address)
{
    const QUrl url(address.toString(), QUrl::TolerantMode);
    // An empty label tells foldSourceLinks() to leave the source line as it was.
    if (!url.isValid())
        return {};
    QString host = url.host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

// ---------------------------------------------------------------------------------------
// Parentheses around cited links.

// "(" blanks, links separated by [,;·] with blanks around, blanks ")": a link is
// "[" text without "]" "](" address without parentheses ")". Every position where a "]" or
// a parenthesis comes next is known up front, so each try costs only its own characters.
class SourceParens {
public:
    explicit SourceParens(QStringView text) : s(text), n(text.size()), m_nextBracket(size_t(n) + 1, -1),
                                              m_nextParen(size_t(n) + 1, -1)
    {
        // Filled from the end backwards, so each entry holds the nearest mark at or after its
        // index. The extra last entry stays -1, which lets linkEnd() look one place past the last
        // character.
        for (qsizetype k = n - 1; k >= 0; --k) {
            const char16_t c = s[k].unicode();
            m_nextBracket[size_t(k)] = c == u']' ? k : m_nextBracket[size_t(k) + 1];
            m_nextParen[size_t(k)] = (c == u'(' || c == u')') ? k : m_nextParen[size_t(k) + 1];
        }
    }

    // `end` is just past the outer ")", while linksStart and linksEnd bound the part that stays,
    // without the blanks next to the parentheses.
    struct Match {
        qsizetype end = 0;
        qsizetype linksStart = 0;
        qsizetype linksEnd = 0;
    };

    // The match whose "(" is at `open`, if any.
    std::optional<Match> at(qsizetype open) const
    {
        const qsizetype first = skipSpaces(s, open + 1);
        qsizetype end = linkEnd(first);
        if (end < 0)
            return std::nullopt;
        while (true) {
            const qsizetype separator = skipSpaces(s, end);
            if (separator >= n || !isSeparator(s[separator].unicode()))
                break;
            const qsizetype next = linkEnd(skipSpaces(s, separator + 1));
            // `end` stays after the last good link, so a separator with no link behind it makes
            // the test for ")" fail. For "([a](u), [b](v))" the links span 1 to 15 and the match
            // ends at 16.
            if (next < 0)
                break;
            end = next;
        }
        const qsizetype close = skipSpaces(s, end);
        if (close >= n || s[close] != u')')
            return std::nullopt;
        return Match{close + 1, first, end};
    }

private:
    static bool isSeparator(char16_t c) { return c == u',' || c == u';' || c == u'·'; }

    qsizetype linkEnd(qsizetype at) const
    {
        if (at >= n || s[at] != u'[')
            return -1;
        const qsizetype bracket = m_nextBracket[size_t(at) + 1];
        // The text between the brackets must not be empty, and "(" must follow the "]" directly.
        // The address may be empty.
        if (bracket < 0 || bracket == at + 1 || bracket + 1 >= n || s[bracket + 1] != u'(')
            return -1;
        const qsizetype paren = m_nextParen[size_t(bracket) + 2];
        if (paren < 0 || s[paren] != u')')
            return -1;
        return paren + 1;
    }

    QStringView s;
    const qsizetype n;
    std::vector<qsizetype> m_nextBracket;
    std::vector<qsizetype> m_nextParen;
};

} // namespace

QList<InlineRun> InlineMarkdown::runs(const QString& text)
{
    return parse(prepare(text));
}

// Folding comes before autolink(), which would otherwise put a "[" in front of the address and
// hide it from the source pattern. Parentheses come last, so that a bare address in parentheses
// has become a link by then and loses them too.
QString InlineMarkdown::prepare(const QString& text)
{
    const QString folded = foldSourceLinks(wellFormed(text));
    return stripSourceParens(autolink(MarkdownNormalizers::cleanOrphanEmphasis(folded)));
}

QString InlineMarkdown::foldSourceLinks(const QString& text)
{
    const QRegularExpression& re = patterns().sourceLabel;
    if (!text.contains(QLatin1String("http")) || !re.isValid())
        return text;
    const QString subject = wellFormed(text);
    QList<QRegularExpressionMatch> matches;
    for (auto it = re.globalMatch(subject); it.hasNext();)
        matches.append(it.next());
    if (matches.isEmpty())
        return text;
    QString out = subject;
    // Replaced from the last match to the first, because a replacement changes the length and
    // would shift the positions of the matches after it.
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        const QStringView address = m->capturedView(1);
        const qsizetype keep = addressLength(address);
        const QString label = sourceLabel(address.first(keep));
        if (label.isEmpty())
            continue;
        QString link = markdownLink(QString(sourceWord + label), address.first(keep));
        // Punctuation that addressLength() cut off follows the link, so the sentence keeps its
        // full stop or bracket.
        link.append(address.sliced(keep));
        out.replace(m->capturedStart(0), m->capturedLength(0), link);
    }
    return out;
}

QString InlineMarkdown::autolink(const QString& text)
{
    const QRegularExpression& re = patterns().webAddress;
    if (!text.contains(QLatin1String("http")) || !re.isValid())
        return text;
    const QString subject = wellFormed(text);
    const QList<std::pair<qsizetype, qsizetype>> code = codeSpans(subject);
    qsizetype nextCode = 0;
    QString out;
    qsizetype copied = 0;
    for (auto it = re.globalMatch(subject); it.hasNext();) {
        const auto m = it.next();
        const qsizetype start = m.capturedStart();
        // Both lists run in text order, so one cursor is enough. After this loop the current span
        // ends past `start`, and the address lies in code if the span also begins at or before it.
        while (nextCode < code.size() && code[nextCode].second <= start)
            ++nextCode;
        if (nextCode < code.size() && code[nextCode].first <= start)
            continue;
        // Already a link's text, or its target ("](address" or "](<address>").
        const QStringView before = QStringView(subject).first(start);
        // An address skipped here is not lost: `copied` stays put, so it goes out with the next
        // slice. The pattern does not stop at "]", so in "[address](address)" one match can cover
        // both halves and is skipped whole.
        if (before.endsWith(u'[') || before.endsWith(u"](") || before.endsWith(u"](<"))
            continue;
        const QStringView address = m.capturedView();
        const qsizetype keep = addressLength(address);
        if (out.isEmpty())
            out.reserve(subject.size() + 64);
        out.append(QStringView(subject).sliced(copied, start - copied));
        out.append(markdownLink(address.first(keep), address.first(keep)));
        out.append(address.sliced(keep));
        copied = m.capturedEnd();
    }
    // A link leaves `copied` past 0, so 0 means nothing was changed and the caller's own string
    // can go back.
    if (copied == 0)
        return text;
    out.append(QStringView(subject).sliced(copied));
    return out;
}

QString InlineMarkdown::stripSourceParens(const QString& text)
{
    if (!text.contains(u'(') || !text.contains(u'['))
        return text;
    const SourceParens scanner(text);
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'('); at >= 0;) {
        // The "(" of a link's own address fails here unless its first character after blanks
        // starts a link, and the search then goes on with the next "(".
        const auto match = scanner.at(at);
        if (!match) {
            at = text.indexOf(u'(', at + 1);
            continue;
        }
        out.append(QStringView(text).sliced(copied, at - copied));
        out.append(QStringView(text).sliced(match->linksStart, match->linksEnd - match->linksStart));
        copied = match->end;
        at = text.indexOf(u'(', match->end);
    }
    if (copied == 0)
        return text;
    out.append(QStringView(text).sliced(copied));
    return out;
}

// Expects text that has been through prepare(); on its own it leaves bare addresses as plain text.
// Mentions are marked last because one may start in one style and end in another.
QList<InlineRun> InlineMarkdown::parse(const QString& markdown)
{
    return markMentions(Parser(markdown).runs());
}

// Lists the addresses in text order, repeats included. A limit of 0 gives none, and a negative one
// sets no limit, since the size of the list can never equal it.
QStringList InlineMarkdown::webAddresses(const QString& text, qsizetype limit)
{
    const QRegularExpression& re = patterns().webAddress;
    if (limit == 0 || !text.contains(QLatin1String("http")) || !re.isValid())
        return {};
    QStringList out;
    for (auto it = re.globalMatch(wellFormed(text)); it.hasNext() && out.size() != limit;) {
        const auto m = it.next();
        const QStringView address = m.capturedView();
        out.append(address.first(addressLength(address)).toString());
    }
    return out;
}

// Trims closing punctuation, but keeps a ")" that has its "(" in the address. For "x/a_(b))." with
// one "(" and two ")", the full stop and the outer ")" go, and the next ")" is balanced, so 7 of
// the 9 characters remain.
qsizetype InlineMarkdown::addressLength(QStringView address)
{
    qsizetype opening = address.count(u'(');
    qsizetype closing = address.count(u')');
    qsizetype end = address.size();
    while (end > 0) {
        switch (address[end - 1].unicode()) {
        case u')':
            if (closing <= opening)
                return end;
            --closing;
            --end;
            break;
        case u'.': case u',': case u';': case u':': case u'!': case u'?': case u']': case u'\'': case u'"':
            --end;
            break;
        default:
            return end;
        }
    }
    return end;
}

const char* InlineMarkdown::webAddressPattern()
{
    return R"(https?://[^\s<>"']+)";
}

// The grammar that SourceParens::at() walks by hand, written as a pattern; group 1 is the part
// stripSourceParens() keeps. A change to one has to be made in the other.
const char* InlineMarkdown::sourceParensPattern()
{
    return R"(\(\s*(\[[^\]]+\]\([^()]*\)(?:\s*[,;·]\s*\[[^\]]+\]\([^()]*\))*)\s*\))";
}

const char* InlineMarkdown::mentionPattern()
{
    return R"(@[\p{L}0-9_-]+)";
}

// Ranges run from the first opening backtick to just past the last closing one: "a `b` c" gives 2
// to 5. Escapes and unclosed runs are treated as in Parser, so that autolink() leaves alone what
// will be shown as code.
QList<std::pair<qsizetype, qsizetype>> InlineMarkdown::codeSpans(QStringView text)
{
    QList<std::pair<qsizetype, qsizetype>> out;
    if (!text.contains(u'`'))
        return out;
    BacktickRuns runs(text);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' && i + 1 < n && isAsciiPunctuation(text[i + 1].unicode())) {
            i += 2;
        } else if (c == u'`') {
            qsizetype j = i;
            while (j < n && text[j] == u'`')
                ++j;
            const qsizetype closer = runs.closer(j - i, j);
            if (closer >= 0) {
                out.append({i, closer + (j - i)});
                i = closer + (j - i);
            } else {
                // An unclosed run is skipped whole, as in Parser::codeSpan().
                i = j;
            }
        } else {
            ++i;
        }
    }
    return out;
}
