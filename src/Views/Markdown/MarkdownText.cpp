/*
 * Turns Markdown text into a selectable column of laid-out segments and runs that column as a
 * widget. Content passes through load(), which parses the part the current steps may show, then
 * build(), which turns the blocks into segments of m_flow; later changes of theme, scale, icons or
 * fold go through rebuild(), which also drops the selection. Layout is lazy: heightForWidth() and
 * ensureLayout() lead to layoutAt(), which takes segment heights from a cache shared by all views,
 * or lays the texts out and stores them. The mouse, tooltip and paint handlers read positions from
 * m_flow, so the flow has to stand at the widget's own width first. The selection is a pair of
 * spots that point into the current segments and mean nothing after a new build.
 */
#include "Views/Markdown/MarkdownText.h"

#include "Models/Foundation/BoundedCache.h"
#include "Models/Text/FoldToggle.h"
#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Models/Text/Graphemes.h"
#include "Models/Markdown/InlineMarkdown.h"
#include "Models/Markdown/MarkdownBlockParser.h"
#include "Models/Markdown/MarkdownNormalizers.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Models/Markdown/MarkdownSyntax.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Media/FaviconWarmer.h"
#include "ViewModels/Media/InlineFavicon.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/MDReportView.h"
#include "Views/Markdown/MDTableView.h"
#include "Views/Markdown/LinkAllowance.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SidewaysWheel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>
#include <QToolButton>
#include <QToolTip>

namespace {

// Vertical gaps in points: itemSpacing parts the items of a list, lineSpacingBetween the hard
// lines of a paragraph or quote, itemLineSpacing the further lines inside one item. markerGap is
// horizontal, between the marker column and the text.
constexpr int itemSpacing = 16;
constexpr int lineSpacingBetween = 12;
constexpr int itemLineSpacing = 7;
constexpr int markerGap = 6;
constexpr int maxListInset = 56;
constexpr qsizetype maxRememberedWidths = 8;

// Keyed by the raw text, with the text's UTF-8 size as the cost of an entry.
BoundedCache<QString, QStringList>& hardLinesCache()
{
    static BoundedCache<QString, QStringList> cache(4000, 4 * 1024 * 1024);
    return cache;
}

// The heights of a document's segments per width, shared by every view of the same text: a
// row that comes back on screen (a new view of the same message) is placed without laying
// its texts out; each is laid out when it is painted.
BoundedCache<QString, QList<int>>& geometryCache()
{
    static BoundedCache<QString, QList<int>> cache(600, 4 * 1024 * 1024);
    return cache;
}

// Each entry is inserted at a cost of 1 under a cost limit no sum will reach, so it is the count
// of 4000 that bounds this cache.
BoundedCache<QString, bool>& labelLeadCache()
{
    static BoundedCache<QString, bool> cache(4000, std::numeric_limits<qint64>::max());
    return cache;
}

// The first code point of a text, read across a surrogate pair.
char32_t firstCodePoint(QStringView text)
{
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    // An empty text gives 0, and a surrogate without its partner comes back as its bare code unit.
    return text.isEmpty() ? 0 : text[0].unicode();
}

char32_t lastCodePoint(QStringView text)
{
    const qsizetype n = text.size();
    if (n >= 2 && text[n - 1].isLowSurrogate() && text[n - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[n - 2], text[n - 1]);
    return n == 0 ? 0 : text[n - 1].unicode();
}

// Links get the text's own colour here, so a run in a secondary colour keeps its links in that
// colour too.
InlineStyle textStyle(qreal size, QFont::Weight weight, qreal tracking, const ThemeColor& color,
                      Appearance appearance, qreal scale)
{
    InlineStyle style;
    style.size = size;
    style.weight = weight;
    style.tracking = tracking;
    style.textColor = color;
    style.linkColor = color;
    style.scale = scale;
    style.appearance = appearance;
    return style;
}

// The line spacing goes both into the document and onto the segment. The two must agree, because
// the spacing under the last line is left out of a segment's height using the segment's value.
MarkdownFlow::Segment inlineSegment(const QString& markdown, const InlineStyle& style, qreal lineSpacing, int block,
                                int spaceAbove)
{
    MarkdownFlow::Segment segment;
    segment.doc = MarkdownFlow::lazyInline(markdown, style, lineSpacing);
    segment.lineSpacing = lineSpacing;
    segment.block = block;
    segment.spaceAbove = spaceAbove;
    return segment;
}

} // namespace

MarkdownText::MarkdownText(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, move events would arrive only while a button is held, and the cursor could
    // not change over a link. Click focus is what brings the copy and select-all keys here after a
    // click.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Qt's layouts ask heightForWidth() only of widgets whose size policy says so; without this
    // flag the view would get the rough height of sizeHint().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_favicons = new FaviconWarmer(this);
    // An icon takes room in its line, so its arrival can change the wrapping and the heights. The
    // documents are therefore built anew instead of just being repainted.
    connect(m_favicons, &FaviconWarmer::arrived, this, [this] {
        ++m_faviconTick;
        rebuild();
    });
}

MarkdownText::MarkdownText(const QString& text, MarkdownPresentationStyle style, std::optional<QString> cacheKey,
                           bool readableProse, QWidget* parent)
    : MarkdownText(parent)
{
    setContent(text, style, std::move(cacheKey), readableProse);
}

MarkdownText::~MarkdownText() = default;

void MarkdownText::setContent(const QString& text, MarkdownPresentationStyle style, std::optional<QString> cacheKey,
                              bool readableProse, std::optional<qsizetype> characterCount)
{
    const QString key = MarkdownRenderCache::renderKey(cacheKey, style, text, readableProse);
    // The text is compared as well as the key, since the key may rest on a caller's cacheKey. A
    // repeated call with the same content costs no parse and keeps the selection and the number of
    // steps shown.
    if (key == m_renderKey && text == m_text && !m_renderKey.isEmpty())
        return;
    m_favicons->cancel();
    m_faviconsStarted = false;
    m_text = text;
    m_style = style;
    m_readableProse = readableProse;
    m_renderKey = key;
    m_steps = 1;
    // -1 stands for a count not known yet; appendToggle() counts when it first needs the number.
    m_count = characterCount.value_or(-1);
    // load() must come before build(), which reads the blocks, hosts, cut state and link setting
    // it leaves behind. The spots are reset in between because they index the segments that
    // build() throws away.
    load();
    m_anchor = m_focus = {};
    build();
    if (isVisible())
        startFaviconLoad();
}

void MarkdownText::load()
{
    // Only the part of the text these steps can show is parsed; the first step's part is
    // stored under the render key itself, the one the chat model warms.
    const QString part = MarkdownDisplayBudget::parsedPart(m_text, m_steps);
    // Each further step shows other blocks and so needs a key of its own: step 1 uses the render
    // key as it is, step 2 the same key with "|s2" behind it.
    const QString key = m_steps > 1 ? m_renderKey + QStringLiteral("|s") + QString::number(m_steps) : m_renderKey;
    MarkdownDisplayBudget::Shown shown =
        MarkdownDisplayBudget::shown(MarkdownRenderCache::shared().blocks(part, key, m_style, m_readableProse,
                                                                          MarkdownDisplayBudget::shownCost(m_steps)),
                                     m_steps);
    m_blocks = std::move(shown.blocks);
    // Something is held back in two cases: the display budget dropped parsed blocks, or the parsed
    // part is itself shorter than the text. Either one makes the toggle offer more.
    m_cut = shown.cut || part.size() < m_text.size();
    // Icons stand in front of decorated links only: the addresses past those need none.
    m_hosts = InlineFavicon::hosts(InlineMarkdown::webAddresses(part, MarkdownDisplayBudget::maxDecoratedLinks),
                                   MarkdownDisplayBudget::maxLinkedHosts);
    m_countLinks = LinkAllowance::mayExceed(part, MarkdownDisplayBudget::maxDecoratedLinks);
}

// Adds one step and parses again from the start of the text, so the blocks already shown are
// rebuilt along with the new ones.
void MarkdownText::showMore()
{
    if (!m_cut)
        return;
    ++m_steps;
    load();
    rebuild();
    if (isVisible())
        startFaviconLoad();
}

// Goes back to the first step at once, however many steps were opened.
void MarkdownText::showLess()
{
    if (m_steps == 1)
        return;
    m_steps = 1;
    load();
    rebuild();
}

void MarkdownText::appendToggle(int index, int spaceAbove)
{
    // Counting graphemes walks the whole text, so it waits until a toggle is really needed, and
    // the result is kept for later rebuilds of the same content.
    if (m_count < 0)
        m_count = Graphemes::count(m_text);
    auto* toggle = new QToolButton(this);
    toggle->setAutoRaise(true);
    toggle->setFont(AppFonts::system(11, QFont::Bold));
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setText(FoldToggle::label(m_count, !m_cut));
    QPalette palette = toggle->palette();
    const QColor accent = Theme::accent.resolve(m_builtAppearance);
    palette.setColor(QPalette::ButtonText, accent);
    palette.setColor(QPalette::WindowText, accent);
    toggle->setPalette(palette);
    // m_cut is read at the click: while text is held back the button opens a step, and once
    // everything is shown it folds back to the first.
    connect(toggle, &QToolButton::clicked, this, [this] { m_cut ? showMore() : showLess(); });
    showChild(toggle);
    m_toggle = toggle;
    MarkdownFlow::Segment segment;
    segment.widget = toggle;
    segment.block = index;
    segment.spaceAbove = spaceAbove;
    m_flow.add(std::move(segment));
}

void MarkdownText::showChild(QWidget* child) const
{
    // A child made while the view is not on screen shows with the view; showing it now would
    // only polish it ahead of time.
    if (isVisible())
        child->show();
}

// The handler takes the place of the default opener; with an empty function activate() falls back
// to AddressOpener.
void MarkdownText::setOpenAddress(std::function<void(const QUrl&)> open)
{
    m_openAddress = std::move(open);
}

// Replaces all segments from m_blocks. Appearance and scale are recorded before any block is
// appended, because the append methods take colours and sizes from these members, and showEvent()
// and changeEvent() later compare against them to see whether a rebuild is due.
void MarkdownText::build()
{
    m_flow.clear();
    m_toggle = nullptr;
    // These heights belong to the segments just cleared; one left behind would be handed to a
    // layout for the new content.
    m_heights.clear();
    m_builtAppearance = Theme::appearanceOf(this);
    m_builtScale = devicePixelRatioF();
    m_builtIcons.clear();
    // One character per host, in the order of m_hosts: with three hosts of which just the second
    // has its icon cached the string is "010". It becomes part of geometryKey(), so heights
    // measured without an icon are not reused once it stands in the text.
    for (const QString& host : std::as_const(m_hosts))
        m_builtIcons += InlineFavicon::cached(host, m_builtScale) ? u'1' : u'0';
    // A fresh allowance for each build, drawn on by the blocks in document order, so the links
    // nearest the top are served first.
    m_links = LinkAllowance(m_countLinks, MarkdownDisplayBudget::maxDecoratedLinks);
    const MDPresentationBlock* previous = nullptr;
    for (int i = 0; i < m_blocks.size(); ++i) {
        const MDPresentationBlock& block = m_blocks[i];
        const int space = blockTopInset(block, previous, m_readableProse);
        if (block.kind == MDPresentationBlock::Kind::report)
            MDReportView::append(m_flow, block.group, i, space, m_builtAppearance, m_builtScale, m_links);
        else
            appendBlock(block.block, i, space);
        previous = &block;
    }
    // A text that fits into the first step gets no toggle. After further steps it stays even when
    // nothing is cut any more, as the way back. Its block index is one past the last block, which
    // makes it a block of its own.
    if (m_cut || m_steps > 1)
        appendToggle(int(m_blocks.size()), m_blocks.isEmpty() ? 0 : 6);
    updateGeometry();
    update();
}

void MarkdownText::rebuild()
{
    // Asked before the spots are reset and the segments replaced, as the answer is read from the
    // old flow. The signal goes out after the build, so that listeners find the new content in
    // place.
    const bool hadSelection = hasSelection();
    m_anchor = m_focus = {};
    build();
    if (hadSelection)
        Q_EMIT selectionChanged();
}

void MarkdownText::appendBlock(const MDBlock& block, int index, int spaceAbove)
{
    const Appearance appearance = m_builtAppearance;
    const qreal scale = m_builtScale;
    const InlineStyle paragraph = textStyle(15, QFont::Normal, -0.15, Theme::textPrimary, appearance, scale);
    switch (block.kind) {
    case MDBlock::Kind::heading: {
        const InlineStyle heading =
            textStyle(block.level <= 3 ? 18 : 15, QFont::DemiBold, -0.35, Theme::textPrimary, appearance, scale);
        m_flow.add(inlineSegment(block.text, m_links.take(block.text, heading), 3, index, spaceAbove));
        break;
    }
    case MDBlock::Kind::paragraph: {
        const QStringList lines = hardLines(block.text);
        // A text that makes a single line goes in as the parser gave it, not as the trimmed and
        // joined line from hardLines().
        if (lines.size() < 2) {
            m_flow.add(inlineSegment(block.text, m_links.take(block.text, paragraph), 7, index, spaceAbove));
            break;
        }
        for (int l = 0; l < lines.size(); ++l)
            m_flow.add(inlineSegment(lines[l], m_links.take(lines[l], paragraph), 7, index,
                                     l == 0 ? spaceAbove : lineSpacingBetween));
        break;
    }
    case MDBlock::Kind::quote: {
        // The index of the first quote segment has to be taken before any is added, since box()
        // spans from it to the last one added. hardLines() gives at least one line even for an
        // empty text, so the box is never empty.
        const int first = int(m_flow.segments().size());
        const InlineStyle quote = textStyle(15, QFont::Normal, -0.15, Theme::textSecondary, appearance, scale);
        const QStringList lines = hardLines(block.text);
        for (int l = 0; l < lines.size(); ++l)
            m_flow.add(inlineSegment(lines[l], m_links.take(lines[l], quote), 7, index,
                                     l == 0 ? spaceAbove : lineSpacingBetween));
        m_flow.box(MarkdownFlow::Box::Kind::quote, first, QMargins(14, 9, 13, 9));
        break;
    }
    case MDBlock::Kind::code: {
        const int first = int(m_flow.segments().size());
        MarkdownFlow::Segment code;
        // The maker may run long after this method, at the first paint or hit, so it holds the
        // text and the resolved colour by value and not a reference to the block.
        code.doc = MarkdownFlow::LazyDocument::Maker([text = block.text, color = Theme::textPrimary.resolve(appearance)] {
            auto doc = MarkdownFlow::plainDocument(text, AppFonts::mono(12.5), color, 3);
            QTextOption noWrap;
            noWrap.setWrapMode(QTextOption::NoWrap);
            doc->setDefaultTextOption(noWrap);
            return doc;
        });
        // The same 3 points as given to the document above, so that they can be left out under the
        // last line.
        code.lineSpacing = 3;
        code.noWrap = true;
        code.block = index;
        code.spaceAbove = spaceAbove;
        m_flow.add(std::move(code));
        m_flow.box(MarkdownFlow::Box::Kind::code, first, QMargins(12, 12, 12, 12));
        break;
    }
    case MDBlock::Kind::bullet:
    case MDBlock::Kind::ordered:
        appendList(block, index, spaceAbove);
        break;
    // A number that stands alone becomes a small segment of its own; blockTopInset() then moves a
    // list or report that follows up to 5 points below it.
    case MDBlock::Kind::olnum: {
        MarkdownFlow::Segment number;
        number.doc = MarkdownFlow::lazyPlain(QString::number(block.number) + u'.', AppFonts::inter(15, QFont::DemiBold),
                                             Theme::textPrimary.resolve(appearance));
        number.block = index;
        number.spaceAbove = spaceAbove;
        m_flow.add(std::move(number));
        break;
    }
    case MDBlock::Kind::table: {
        auto* table = new MDTableView(block.header, block.rows, appearance, this);
        table->setLinkHandler([this](const QString& address) { activate(address); });
        showChild(table);
        MarkdownFlow::Segment segment;
        segment.widget = table;
        // The function holds the bare table pointer, so it may be called only while the table
        // lives; the segment keeps the same pointer as its widget.
        segment.widgetText = [table] { return table->copyableText(); };
        segment.block = index;
        segment.spaceAbove = spaceAbove;
        m_flow.add(std::move(segment));
        break;
    }
    case MDBlock::Kind::rule: {
        MarkdownFlow::Segment rule;
        rule.fixedHeight = 2;
        rule.block = index;
        rule.spaceAbove = spaceAbove;
        m_flow.add(std::move(rule));
        break;
    }
    }
}

void MarkdownText::appendList(const MDBlock& block, int index, int spaceAbove)
{
    if (block.items.isEmpty())
        return;
    const Appearance appearance = m_builtAppearance;
    const qreal scale = m_builtScale;
    const bool ordered = block.kind == MDBlock::Kind::ordered;
    // Each indent step moves the list 7 points to the right, up to 56: an indent of 3 gives 21,
    // and from 8 on the inset stays at 56. A negative indent counts as 0.
    const int inset = qMin(maxListInset, 7 * qMax(0, block.indent));
    const InlineStyle first = textStyle(15, QFont::Normal, -0.15, Theme::textPrimary, appearance, scale);
    const InlineStyle further = textStyle(15, QFont::Normal, -0.15, Theme::textSecondary, appearance, scale);
    const QFont markerFont = ordered ? AppFonts::mono(14) : AppFonts::inter(15);
    const QString bullet = QStringLiteral("•");
    // Summed in 64 bits, as are the item numbers below. A list of 5 items that starts at 8 ends at
    // 12, so the column is measured from "8." and "12." and is at least 22 points wide.
    const qint64 last = qint64(block.start) + block.items.size() - 1;
    const int column = ordered ? MarkdownFlow::Marker::column(markerFont, 22,
                                                              {MarkdownFlow::Marker::number(block.start),
                                                               MarkdownFlow::Marker::number(last)})
                               : MarkdownFlow::Marker::column(markerFont, 14, {bullet});
    for (int position = 0; position < block.items.size(); ++position) {
        const QString& item = block.items[position];
        const QStringList lines = hardLines(item);
        QString mark;
        if (ordered)
            mark = MarkdownFlow::Marker::number(qint64(block.start) + position);
        else if (!hasEmojiLead(item) && !isLabelLead(item))
            mark = bullet;
        const int markerWidth = mark.isEmpty() ? 0 : column;
        // Without a marker the text moves left to where the marker column begins. At an inset of
        // 14 and a column of 14, an item with a bullet starts at 14 + 14 + 6 = 34 and one without
        // at 14.
        const int indent = inset + (markerWidth > 0 ? markerWidth + markerGap : 0);
        const QString lead = MarkdownNormalizers::boldLeadingLabel(lines.size() < 2 ? item : lines.first());
        MarkdownFlow::Segment row =
            inlineSegment(lead, m_links.take(lead, first), 7, index, position == 0 ? spaceAbove : itemSpacing);
        row.indent = indent;
        if (markerWidth > 0) {
            row.marker = MarkdownFlow::Marker(mark, markerFont, Theme::textFaint.resolve(appearance));
            row.markerWidth = markerWidth;
        }
        m_flow.add(std::move(row));
        // Further lines take the item's indent but no marker, so they line up under its first
        // line, in the secondary colour.
        for (int l = 1; l < lines.size(); ++l) {
            MarkdownFlow::Segment line = inlineSegment(lines[l], m_links.take(lines[l], further), 7, index, itemLineSpacing);
            line.indent = indent;
            m_flow.add(std::move(line));
        }
    }
}

// The gap above a block, chosen from its kind and the block before it; the first block has none. A
// preceding heading is tested before a preceding number. A paragraph gets 14 after a heading,
// otherwise 30 in readable prose and 18 elsewhere.
int MarkdownText::blockTopInset(const MDPresentationBlock& block, const MDPresentationBlock* previous,
                                bool readableProse)
{
    if (!previous)
        return 0;
    const bool afterHeading =
        previous->kind == MDPresentationBlock::Kind::markdown && previous->block.kind == MDBlock::Kind::heading;
    const bool afterNumber =
        previous->kind == MDPresentationBlock::Kind::markdown && previous->block.kind == MDBlock::Kind::olnum;
    if (block.kind == MDPresentationBlock::Kind::report)
        return afterHeading ? 16 : afterNumber ? 5 : 11;
    switch (block.block.kind) {
    case MDBlock::Kind::heading:
        return 28;
    case MDBlock::Kind::paragraph:
        return afterHeading ? 14 : readableProse ? 30 : 18;
    case MDBlock::Kind::bullet:
    case MDBlock::Kind::ordered:
        return afterHeading ? 16 : afterNumber ? 5 : 11;
    case MDBlock::Kind::olnum:
        return 16;
    case MDBlock::Kind::rule:
        return 12;
    case MDBlock::Kind::code:
    case MDBlock::Kind::quote:
    case MDBlock::Kind::table:
        return 11;
    }
    return 0;
}

// Text operations.

QStringList MarkdownText::hardLines(const QString& text)
{
    if (auto cached = hardLinesCache().find(text))
        return *cached;
    QStringList lines = computeHardLines(text);
    hardLinesCache().insert(text, lines, text.toUtf8().size());
    return lines;
}

// Decides which line breaks of the source are kept. "The result", "is ready.", "Next step" on
// three lines become two: the second starts in lower case after a line without closing punctuation
// and is joined with a space, while the third follows a full stop and stays apart. Blank lines are
// dropped without ending a line, so a join can reach across them.
QStringList MarkdownText::computeHardLines(const QString& text)
{
    static const QString closers = QStringLiteral(".!?:;…");
    QStringList result;
    for (QStringView raw : MarkdownSyntax::lines(text)) {
        const QStringView t = MarkdownSyntax::trimBlanks(raw);
        if (t.isEmpty())
            continue;
        // A line that starts with a colon belongs to the label above it and is attached without a
        // space: "Note" and ": see below" give "Note: see below".
        if (t.startsWith(u':') && !result.isEmpty()) {
            result.last() += t;
            continue;
        }
        if (!result.isEmpty() && !result.last().isEmpty()) {
            const char32_t last = lastCodePoint(result.last());
            const char32_t next = firstCodePoint(t);
            // The code point is turned back into a string for the search, because one outside the
            // basic plane, such as many emoji, takes two code units.
            if (!closers.contains(QString::fromUcs4(&last, 1)) && QChar::isLower(next)) {
                result.last() += u' ';
                result.last() += t;
                continue;
            }
        }
        result.append(t.toString());
    }
    // Callers count on at least one line, so a text of nothing but blanks comes back unchanged as
    // the single entry.
    if (result.isEmpty())
        return {text};
    return result;
}

// Stretches that are empty after trimming are dropped, so four newlines in a row still part just
// two paragraphs, and an empty text gives an empty list.
QStringList MarkdownText::bodyParagraphs(const QString& text)
{
    QStringList out;
    for (const QString& stretch : text.split(QStringLiteral("\n\n"))) {
        const QStringView trimmed = MarkdownSyntax::trimAll(stretch);
        if (!trimmed.isEmpty())
            out.append(trimmed.toString());
    }
    return out;
}

bool MarkdownText::hasEmojiLead(const QString& text)
{
    qsizetype i = 0;
    // Emphasis marks and spaces are passed over, so "**✅ Done**" counts as starting with the
    // emoji. A text of nothing else has no lead.
    while (i < text.size() && (text[i] == u'*' || text[i] == u'_' || text[i] == u' '))
        ++i;
    if (i == text.size())
        return false;
    // A whole grapheme is taken, since an emoji can consist of several code points.
    const QString first = Graphemes::left(QStringView(text).sliced(i), 1);
    return MarkdownBlockParser::isPictograph(first);
}

bool MarkdownText::isLabelLead(const QString& text)
{
    if (auto cached = labelLeadCache().find(text))
        return *cached;
    static const QRegularExpression pattern =
        MarkdownSyntax::compile("^[A-Za-zА-Яа-яЁё][^:\\n]{0,47}:(?=\\s|$)");
    const QString bare = MarkdownSyntax::removeBoldMarks(text);
    const bool lead = pattern.match(MarkdownSyntax::trimBlanks(bare)).hasMatch();
    labelLeadCache().insert(text, lead, 1);
    return lead;
}

// Layout and painting.

void MarkdownText::ensureLayout() const
{
    // heightForWidth() may have left the flow at a width a layout was merely trying out, so the
    // flow's width is compared with the widget's own before anything is painted or hit. A width of
    // 0 counts as 1.
    if (m_flow.laidOutWidth() != qMax(1, width()))
        layoutAt(qMax(1, width()));
}

// An entry holds one height per segment and is shared between views, so whatever changes the
// number of segments or the height of one must be part of this key. The step count is there for
// the first reason.
QString MarkdownText::geometryKey(int width) const
{
    // What decides the segments' heights besides the text: the width, the display scale and
    // which of the linked sites' icons stand in the text.
    return m_renderKey + u'|' + QString::number(m_steps) + u'|' + QString::number(width) + u'|' + QString::number(m_builtScale) + u'|' + m_builtIcons;
}

// Drops the shared heights alone; a view still answers from its own m_heights until its next
// build.
void MarkdownText::clearLayoutCache()
{
    geometryCache().clear();
}

void MarkdownText::clearCaches()
{
    geometryCache().clear();
    hardLinesCache().clear();
    labelLeadCache().clear();
    MDReportView::clearCaches();
}

namespace {
// The width views were last asked to lay out at other than their hint's: where a view
// not yet placed will most likely go (the transcript's column), 0 before any was asked.
int lastAskedWidth = 0;
} // namespace

int MarkdownText::hintWidth() const
{
    // A view not yet placed is as wide as Qt's default for a new widget, which no layout
    // will give it; the width the last views were asked for is the better guess.
    if (!testAttribute(Qt::WA_Resized) && lastAskedWidth > 0)
        return lastAskedWidth;
    return width() > 0 ? width() : 480;
}

int MarkdownText::heightForWidth(int width) const
{
    // For a view not yet placed hintWidth() is the last asked width itself, and for a placed one
    // its own width, so a layout that just repeats the hint changes nothing. This stands before
    // the lookup so that a remembered height still records the width.
    if (width != hintWidth())
        lastAskedWidth = width;
    if (const auto it = m_heights.constFind(width); it != m_heights.constEnd())
        return *it;
    return layoutAt(width);
}

int MarkdownText::layoutAt(int width) const
{
    const QString key = geometryKey(width);
    int height = 0;
    if (const auto known = geometryCache().find(key)) {
        // With known heights the segments are placed without shaping any text. Both ways leave the
        // flow standing at this width, not just its height computed.
        height = m_flow.layout(width, &*known);
    } else {
        height = m_flow.layout(width);
        const QList<int> heights = m_flow.heights();
        // The cost is an estimate in bytes: the heights as ints plus two bytes for each UTF-16
        // unit of the key.
        geometryCache().insert(key, heights, qint64(heights.size()) * qint64(sizeof(int)) + key.size() * 2);
    }
    // A few widths are asked for again and again (the list's, the window's); a drag of the
    // window edge asks for many once each, which must not pile up.
    if (m_heights.size() >= maxRememberedWidths)
        m_heights.clear();
    m_heights.insert(width, height);
    return height;
}

QSize MarkdownText::sizeHint() const
{
    // Layouts ask for the hint before they know the width they will give (a view not yet
    // placed is 100 points wide): its height lays nothing out. The height a layout gives the
    // view comes from heightForWidth; the hint's is the height known for its width, else the
    // last one laid out, else a guess of 22 points for every 80 characters and line.
    const int w = hintWidth();
    if (const auto it = m_heights.constFind(w); it != m_heights.constEnd())
        return {w, *it};
    if (m_flow.laidOutWidth() > 0)
        return {w, m_flow.height()};
    // A long text opens with one step, so no more than that is counted. 1600 characters in 5
    // blocks, if within a step, give 22 * (20 + 5) = 550 points.
    const qsizetype shown = std::min<qsizetype>(m_text.size(), MarkdownDisplayBudget::shownStep);
    return {w, int(22 * (shown / 80 + m_blocks.size()))};
}

QSize MarkdownText::minimumSizeHint() const
{
    return {0, 0};
}

void MarkdownText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Tables and the toggle are child widgets that the flow places, so they are moved now and not
    // first at the next paint. A change of height alone lays nothing out again.
    ensureLayout();
}

void MarkdownText::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    QPainter painter(this);
    m_flow.paint(painter, event->rect(), m_builtAppearance, m_anchor, m_focus);
}

void MarkdownText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        // Palette changes also come for reasons that leave the appearance as it is. Only a real
        // switch needs new documents, since colours are resolved into them when they are built.
        if (Theme::appearanceOf(this) != m_builtAppearance && !m_text.isEmpty())
            rebuild();
    }
}

void MarkdownText::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While hidden, the view may have moved to a screen of another scale or under another theme.
    // The rebuild comes before the icon load, which asks for icons at m_builtScale.
    if (!qFuzzyCompare(devicePixelRatioF(), m_builtScale) || Theme::appearanceOf(this) != m_builtAppearance)
        rebuild();
    startFaviconLoad();
}

// Selection, copying and links.

bool MarkdownText::hasSelection() const
{
    // Judged by the text and not by the spots: two different places with nothing to copy between
    // them are no selection.
    return !m_flow.text(m_anchor, m_focus).isEmpty();
}

QString MarkdownText::selectedText() const
{
    return m_flow.text(m_anchor, m_focus);
}

void MarkdownText::selectAll()
{
    m_anchor = m_flow.start();
    m_focus = m_flow.end();
    update();
    Q_EMIT selectionChanged();
}

void MarkdownText::clearSelection()
{
    // After a plain click both ends lie on the same spot; there is nothing to clear then, and no
    // signal goes out.
    if (m_anchor == m_focus)
        return;
    m_anchor = m_focus = {};
    update();
    Q_EMIT selectionChanged();
}

void MarkdownText::copy() const
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

QString MarkdownText::anchorAt(const QPoint& point) const
{
    ensureLayout();
    return m_flow.anchorAt(point);
}

void MarkdownText::activate(const QString& address)
{
    const QUrl url(address);
    // Tested before the handler is chosen, so a handler set from outside also receives nothing but
    // openable addresses.
    if (!AddressOpener::isOpenable(url))
        return;
    if (m_openAddress)
        m_openAddress(url);
    else
        AddressOpener::open(url);
}

void MarkdownText::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    ensureLayout();
    const QPoint point = event->position().toPoint();
    // Remembered for the release, which opens a link only when it ends on the same address.
    m_pressedAnchor = m_flow.anchorAt(point);
    const bool hadSelection = !(m_anchor == m_focus);
    // The press drops any earlier selection and fixes the anchor; dragging then moves the focus
    // alone, so a selection can grow in either direction.
    m_anchor = m_focus = m_flow.spotAt(point);
    m_selecting = true;
    update();
    if (hadSelection)
        Q_EMIT selectionChanged();
}

void MarkdownText::mouseMoveEvent(QMouseEvent* event)
{
    ensureLayout();
    const QPoint point = event->position().toPoint();
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        const MarkdownFlow::Spot spot = m_flow.spotAt(point);
        // Many moves stay within the same text position; they cause no repaint and no signal.
        if (!(spot == m_focus)) {
            m_focus = spot;
            update();
            Q_EMIT selectionChanged();
        }
        return;
    }
    setCursor(m_flow.anchorAt(point).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void MarkdownText::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    const QString anchor = m_flow.anchorAt(event->position().toPoint());
    // A click on a link opens it; a drag that started on a link selects instead.
    if (!anchor.isEmpty() && anchor == m_pressedAnchor && m_anchor == m_focus)
        activate(anchor);
    m_pressedAnchor.clear();
}

void MarkdownText::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    ensureLayout();
    const MarkdownFlow::Spot spot = m_flow.spotAt(event->position().toPoint());
    // The segment is -1 when the column is empty, and tables, the toggle and rules have no
    // document in which a word could be found.
    if (spot.segment < 0 || !m_flow.segments()[spot.segment].doc)
        return;
    QTextCursor cursor(m_flow.segments()[spot.segment].doc.get());
    cursor.setPosition(spot.pos);
    cursor.select(QTextCursor::WordUnderCursor);
    m_anchor = {spot.segment, cursor.selectionStart()};
    m_focus = {spot.segment, cursor.selectionEnd()};
    // The button is still down, and without this the next move would pull the focus away from the
    // end of the word. The release that follows opens no link, because the first click's release
    // cleared m_pressedAnchor.
    m_selecting = false;
    update();
    Q_EMIT selectionChanged();
}

void MarkdownText::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MarkdownText::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("Copy"), this, &MarkdownText::copy);
    copyAction->setEnabled(hasSelection());
    menu.exec(event->globalPos());
}

QList<MarkdownText::SidewaysBlock> MarkdownText::sidewaysBlocks() const
{
    // The rectangles come from the last layout, so the flow has to stand at the current width
    // before they are read.
    ensureLayout();
    QList<SidewaysBlock> blocks;
    for (const MarkdownFlow::Segment& segment : m_flow.segments())
        if (segment.noWrap && segment.doc)
            blocks.append({segment.rect, segment.scrollX});
    return blocks;
}

void MarkdownText::wheelEvent(QWheelEvent* event)
{
    const int dx = SidewaysWheel::delta(*event);
    if (dx != 0 && m_flow.scrollSideways(event->position().toPoint(), -dx)) {
        update();
        event->accept();
        return;
    }
    // An event that scrolls no code block is passed on to the parent, so the surrounding view can
    // still scroll while the pointer is over this one.
    event->ignore();
}

bool MarkdownText::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString anchor = anchorAt(help->pos());
        if (anchor.isEmpty())
            QToolTip::hideText();
        else
            PlainToolTip::show(help->globalPos(), anchor, this);
        // Reported as handled in both cases, which keeps QWidget from showing a tooltip of its
        // own.
        return true;
    }
    return QWidget::event(event);
}

// Favicons.

void MarkdownText::startFaviconLoad()
{
    // Called when the view is shown or its content changes while visible, so a view that never
    // appears loads no icons. The flag is cleared by setContent() and stays down while there are
    // no hosts.
    if (m_faviconsStarted || m_hosts.isEmpty())
        return;
    m_faviconsStarted = true;
    m_favicons->start(m_hosts, m_builtScale);
}
