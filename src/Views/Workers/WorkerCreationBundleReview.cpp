/*
 * Shows what a worker will be made of as a column of seven parts: its identity, a row of summary
 * tiles and five titled cards. The constructor makes the lasting holders once, still without
 * content, and present() fills them from a snapshot. It compares the new snapshot with the one it
 * kept from the last call and, for a part whose fields differ, has a free builder function make a
 * fresh content widget, which replace() swaps into the holder. The builders keep no state; what
 * lasts between calls is the part list, the build counters and the last name and snapshot.
 */
#include "Views/Workers/WorkerCreationBundleReview.h"

#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Widgets/AdaptiveGridLayout.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerDisclosure.h"
#include "Views/Workers/WorkerLongText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Positions in m_parts, so the order must be the one in which the constructor appends: identity,
// tiles, then the cards in the order of cardTexts. Moving a value here without moving its holder
// puts content into the wrong card.
enum PartIndex { identityPart, tilesPart, contractPart, skillsPart, knowledgePart, rulesPart, instructionsPart };

// A rounded shape behind what it holds: filled and outlined in Theme tokens (the fill at an
// opacity), a capsule when the radius is negative.
class Frame : public QWidget {
public:
    Frame(const ThemeColor& fill, std::optional<ThemeColor> outline, qreal radius, qreal fillOpacity = 1.0)
        : m_fill(fill)
        , m_outline(outline)
        , m_radius(radius)
        , m_fillOpacity(fillOpacity)
    {
    }

protected:
    // The tokens are turned into colors at each paint and not stored, so a repaint is enough to
    // pick up another palette.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel comes off each side because a 1 px pen is centered on the path. For a 100 x
        // 30 widget the box is 99 x 29 starting at 0.5, and the stroke fills exactly the outermost
        // pixels instead of being cut at the edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height of the inset box makes the ends full half circles: a 29 px high box gets
        // a radius of 14.5.
        const qreal radius = m_radius < 0 ? box.height() / 2 : m_radius;
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        QColor fill = m_fill.on(this);
        // The opacity multiplies the token's own alpha and does not replace it, so a token that is
        // already translucent stays so: an alpha of 0.5 at an opacity of 0.62 paints at 0.31.
        fill.setAlphaF(float(fill.alphaF() * m_fillOpacity));
        painter.fillPath(shape, fill);
        // Stroked after the fill so that the line lies on top of it. The painter has no brush set,
        // so drawPath() adds the line alone and leaves the fill as it is.
        if (m_outline) {
            painter.setPen(QPen(m_outline->on(this), 1));
            painter.drawPath(shape);
        }
    }

private:
    ThemeColor m_fill;
    std::optional<ThemeColor> m_outline;
    qreal m_radius;
    qreal m_fillOpacity;
};

// Installs the layout on the widget, which must not have one yet. Margins are always set, as a
// layout would otherwise take the style's own default margins; leaving the argument out means
// none.
QVBoxLayout* columnOf(QWidget* widget, int spacing, QMargins margins = {})
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    return column;
}

// The widget has no parent yet: the caller must add it to a layout that sits on a widget, or
// return it to someone who does, for it to be owned and deleted.
QWidget* bare()
{
    auto* widget = new QWidget;
    widget->setAutoFillBackground(false);
    return widget;
}

// Takes the font by value, so the caller's font is left unchanged. The spacing is in pixels, not a
// percentage of the letter width.
QFont spaced(QFont font, qreal spacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// The text itself is put in capitals, so reading the label back gives the capitals and not the
// title that was passed in.
QLabel* fieldLabel(const QString& text)
{
    auto* label = new ThemedLabel(text.toUpper(), spaced(AppFonts::mono(9.5, QFont::DemiBold), 0.7), Theme::textFaint);
    label->setObjectName(QStringLiteral("fieldLabel"));
    return label;
}

// The object name follows the font, which lets a search among the children tell monospaced text
// from prose.
QWidget* longText(const QString& text, bool mono)
{
    auto* shown = new WorkerLongText(text, mono ? AppFonts::mono(10.5) : AppFonts::inter(11.5), Theme::textSecondary);
    shown->setObjectName(mono ? QStringLiteral("monoText") : QStringLiteral("longText"));
    return shown;
}

QLabel* missing(const QString& text)
{
    QFont font = AppFonts::inter(11.5);
    font.setItalic(true);
    auto* label = new CardText(text, font, Theme::textFaint);
    label->setObjectName(QStringLiteral("missing"));
    return label;
}

QWidget* labeledBlock(const QString& title, const QString& value)
{
    QWidget* block = bare();
    QVBoxLayout* column = columnOf(block, 4);
    column->addWidget(fieldLabel(title));
    column->addWidget(longText(value, false));
    return block;
}

// The bullet is held at the top so that it stays beside the first line when the item wraps, and
// the text takes all the remaining width.
QWidget* bulletRow(const QString& item)
{
    QWidget* row = bare();
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(7);
    line->addWidget(new ThemedLabel(QStringLiteral("\u2022"), AppFonts::inter(11.5), Theme::accent), 0, Qt::AlignTop);
    line->addWidget(longText(item, false), 1);
    return row;
}

// The text is captured by copy. The function may then be called after the snapshot that the text
// came from is gone; capturing by reference would leave it dangling.
WorkerDisclosure* disclosure(const QString& title, const QString& text, bool mono)
{
    return new WorkerDisclosure(title, [text, mono] { return longText(text, mono); });
}

// Returns the label it was given, so that the call can be wrapped around the argument of
// addWidget().
QWidget* selectable(QLabel* label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setCursor(Qt::IBeamCursor);
    return label;
}

// A knowledge source: its address as a link, wrapped, without a button's look; a click hands
// it to the address opener (which opens http and https only).
class SourceLink : public CardText {
public:
    // The text shown and the address opened are kept apart: the text stays as the source was
    // written, while m_url is its parsed form. Focus comes by Tab only, which is what lets the key
    // handler below receive keys without a click moving the focus here.
    SourceLink(const QString& text, const QUrl& url)
        : CardText(text, AppFonts::mono(10.5), Theme::link)
        , m_url(url)
    {
        setObjectName(QStringLiteral("knowledgeSource"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(text);
    }
    const QUrl& url() const { return m_url; }

protected:
    // Acts on the release and only inside the label, so a press that is dragged off before letting
    // go opens nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            AddressOpener::open(m_url);
        CardText::mouseReleaseEvent(event);
    }
    // The keys that open the address end here; the others go on to the base class, so that Tab and
    // the like keep working.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            AddressOpener::open(m_url);
            return;
        }
        CardText::keyPressEvent(event);
    }

private:
    QUrl m_url;
};

// Role and description are left out when empty, while the run mode badge and the "How it starts"
// block are always there. A field read here must also be in the identity condition of present(),
// or a change to it would not reach the screen.
QWidget* identityContent(const QString& name, const WorkerReviewSnapshot& review)
{
    QWidget* content = bare();
    QVBoxLayout* column = columnOf(content, 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    auto* who = new QVBoxLayout;
    who->setSpacing(3);
    who->addWidget(new ThemedLabel(QStringLiteral("WHAT WILL BE CREATED"), spaced(AppFonts::mono(9.5, QFont::DemiBold), 0.9),
                                   Theme::accent));
    auto* shownName = new CardText(WorkerCreationBundleReview::shownName(name), AppFonts::inter(19, QFont::DemiBold),
                                   Theme::textPrimary);
    shownName->setObjectName(QStringLiteral("workerReviewName"));
    who->addWidget(selectable(shownName));
    if (!review.role.isEmpty()) {
        auto* role = new CardText(review.role, AppFonts::inter(12.5, QFont::DemiBold), Theme::textSecondary);
        role->setObjectName(QStringLiteral("workerReviewRole"));
        who->addWidget(selectable(role));
    }
    // The stretch gives the spare width to the name and role, so a long name wraps in its own
    // column and the badge keeps its size at the top right.
    top->addLayout(who, 1);
    top->addSpacing(12);
    auto* badge = new Frame(Theme::infoSurface, Theme::infoBorder, -1);
    badge->setObjectName(QStringLiteral("runModeBadge"));
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 4, 10, 4);
    auto* mode = new ThemedLabel(review.runMode, AppFonts::inter(11.5, QFont::DemiBold), Theme::accent);
    mode->setObjectName(QStringLiteral("runMode"));
    badgeRow->addWidget(mode);
    top->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(top);
    if (!review.description.isEmpty())
        column->addWidget(longText(review.description, false));
    column->addWidget(labeledBlock(QStringLiteral("How it starts"), review.runDetail));
    return content;
}

// All tiles stand in row 0, one column for each summary entry in the order summary() returns them.
// The equal stretches share out the width evenly.
QWidget* tilesContent(const WorkerReviewSnapshot& review)
{
    QWidget* content = bare();
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const QList<WorkerReviewSnapshot::Summary> summary = review.summary();
    for (qsizetype i = 0; i < summary.size(); ++i) {
        auto* tile = new Frame(Theme::surface, Theme::borderSoft, 10);
        tile->setObjectName(QStringLiteral("summaryTile-") + summary.at(i).id);
        tile->setMinimumHeight(48);
        // An explicit minimum takes the place of the one computed from the tile's layout, so a
        // long word in one tile cannot force its column, and with it the whole review, to stay
        // wide.
        tile->setMinimumWidth(10);
        QVBoxLayout* column = columnOf(tile, 4, QMargins(10, 9, 10, 9));
        column->addWidget(new ThemedLabel(summary.at(i).label.toUpper(), spaced(AppFonts::mono(9), 0.7), Theme::textFaint));
        auto* value = new CardText(summary.at(i).value, AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary);
        value->setObjectName(QStringLiteral("summaryValue"));
        column->addWidget(value);
        // Tiles in the row are as tall as the tallest one; the stretch takes up the extra height
        // below the value and keeps the texts at the top.
        column->addStretch(1);
        grid->addWidget(tile, 0, int(i));
        grid->setColumnStretch(int(i), 1);
    }
    return content;
}

// The placeholder appears only when outcome, audience and sections are all empty. With just an
// audience, the card shows that one block and says nothing about the others. Either way a single
// widget comes back, which is what replace() expects.
QWidget* contractContent(const WorkerReviewSnapshot& review)
{
    if (review.outcome.isEmpty() && review.audience.isEmpty() && review.profileSections.isEmpty())
        return missing(QStringLiteral("No operating contract was generated."));
    QWidget* content = bare();
    QVBoxLayout* column = columnOf(content, 10);
    if (!review.outcome.isEmpty())
        column->addWidget(labeledBlock(QStringLiteral("Outcome"), review.outcome));
    if (!review.audience.isEmpty())
        column->addWidget(labeledBlock(QStringLiteral("Audience"), review.audience));
    // Sections and their items keep the snapshot's order, and the section's id goes into the
    // object name so that a block can be found by it.
    for (const WorkerReviewSnapshot::Section& section : review.profileSections) {
        QWidget* block = bare();
        block->setObjectName(QStringLiteral("section-") + section.id);
        QVBoxLayout* rows = columnOf(block, 4);
        rows->addWidget(fieldLabel(section.title));
        for (const QString& item : section.items)
            rows->addWidget(bulletRow(item));
        column->addWidget(block);
    }
    return content;
}

QWidget* skillsContent(const WorkerReviewSnapshot& review)
{
    if (review.skills.isEmpty())
        return missing(QStringLiteral("No procedural skills were generated."));
    QWidget* content = bare();
    QVBoxLayout* column = columnOf(content, 8);
    // Counted by index because the position gives the number on the tile: the skill at index 0
    // shows 1. The number therefore follows the order and not the skill's id, which is kept as a
    // property since the tiles share one object name.
    for (qsizetype i = 0; i < review.skills.size(); ++i) {
        const WorkerReviewSnapshot::Skill& skill = review.skills.at(i);
        auto* tile = new Frame(Theme::surface, Theme::borderSoft, 10);
        tile->setObjectName(QStringLiteral("skill"));
        tile->setProperty("skillId", skill.id);
        QVBoxLayout* rows = columnOf(tile, 6, QMargins(11, 10, 11, 10));
        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        auto* number = new ThemedLabel(QString::number(i + 1), AppFonts::mono(10, QFont::DemiBold), Theme::accent);
        number->setObjectName(QStringLiteral("skillNumber"));
        // The number sits on the first line's baseline of the name.
        const int lift = QFontMetrics(AppFonts::inter(13, QFont::DemiBold)).ascent()
            - QFontMetrics(AppFonts::mono(10, QFont::DemiBold)).ascent();
        // With ascents of 13 and 10 pixels, for example, the number moves down by 3. The limit at
        // 0 keeps the margin from going negative if the smaller font has the taller ascent. The
        // two fonts measured must stay the same as those given to the number and the name.
        number->setContentsMargins(0, std::max(0, lift), 0, 0);
        head->addWidget(number, 0, Qt::AlignTop);
        auto* name = new CardText(skill.name, AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary);
        name->setObjectName(QStringLiteral("skillName"));
        head->addWidget(selectable(name), 1);
        rows->addLayout(head);
        if (!skill.description.isEmpty())
            rows->addWidget(longText(skill.description, false));
        if (!skill.content.isEmpty())
            rows->addWidget(disclosure(QStringLiteral("Full procedure"), skill.content, true));
        column->addWidget(tile);
    }
    return content;
}

// The knowledge text and the sources are independent: one of them is enough to replace the
// placeholder, and an empty one adds nothing to the card.
QWidget* knowledgeContent(const WorkerReviewSnapshot& review)
{
    if (review.knowledgeBase.isEmpty() && review.knowledgeSources.isEmpty())
        return missing(QStringLiteral("No knowledge base or reference sources were generated."));
    QWidget* content = bare();
    QVBoxLayout* column = columnOf(content, 10);
    if (!review.knowledgeBase.isEmpty())
        column->addWidget(disclosure(QStringLiteral("Full knowledge base"), review.knowledgeBase, false));
    if (!review.knowledgeSources.isEmpty()) {
        QWidget* block = bare();
        QVBoxLayout* rows = columnOf(block, 4);
        rows->addWidget(fieldLabel(QStringLiteral("Sources")));
        for (const QString& source : review.knowledgeSources) {
            // A text that does not read as an openable web address is left out.
            const QUrl url(source, QUrl::StrictMode);
            // The address that is checked is the very one handed to the link, so the text is not
            // parsed a second time under other rules.
            if (AddressOpener::isOpenable(url))
                rows->addWidget(new SourceLink(source, url));
        }
        column->addWidget(block);
    }
    return content;
}

// A tool: the wrench and its identifier on a capsule.
QWidget* toolChip(const QString& tool)
{
    auto* chip = new Frame(Theme::surfaceHi, std::nullopt, -1);
    chip->setObjectName(QStringLiteral("toolChip"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(9, 4, 9, 4);
    auto* label = new SymbolLabel(QStringLiteral("wrench.and.screwdriver"), tool, AppFonts::inter(10.5, QFont::DemiBold),
                                  Theme::textSecondary, true);
    row->addWidget(label);
    return chip;
}

// The rules and tools blocks are always built, and a missing rule list gets its placeholder inside
// its own block. Connections appear only when there are services. As the three lists share this
// card, a change to one of them rebuilds the whole content.
QWidget* rulesContent(const WorkerReviewSnapshot& review)
{
    QWidget* content = bare();
    QVBoxLayout* column = columnOf(content, 10);

    QWidget* rules = bare();
    QVBoxLayout* ruleRows = columnOf(rules, 4);
    ruleRows->addWidget(fieldLabel(QStringLiteral("Hard rules")));
    if (review.constraints.isEmpty())
        ruleRows->addWidget(missing(QStringLiteral("No additional hard rules were generated.")));
    // Needs no else: with an empty list the loop adds nothing after the placeholder.
    for (const QString& constraint : review.constraints)
        ruleRows->addWidget(bulletRow(constraint));
    column->addWidget(rules);

    QWidget* tools = bare();
    QVBoxLayout* toolRows = columnOf(tools, 6);
    toolRows->addWidget(fieldLabel(QStringLiteral("Tools")));
    QWidget* chips = bare();
    chips->setObjectName(QStringLiteral("toolChips"));
    auto* grid = new AdaptiveGridLayout(120, 6, 6, chips);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const QString& tool : review.tools)
        grid->addWidget(toolChip(tool));
    toolRows->addWidget(chips);
    column->addWidget(tools);

    if (!review.services.isEmpty()) {
        QWidget* connections = bare();
        connections->setObjectName(QStringLiteral("connections"));
        QVBoxLayout* rows = columnOf(connections, 6);
        rows->addWidget(fieldLabel(QStringLiteral("Connections")));
        // The detail line is optional, so a service without one shows its name alone.
        for (const WorkerReviewSnapshot::Service& service : review.services) {
            QWidget* entry = bare();
            QVBoxLayout* lines = columnOf(entry, 2);
            auto* name = new CardText(service.name, AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary);
            name->setObjectName(QStringLiteral("serviceName"));
            lines->addWidget(name);
            if (!service.detail.isEmpty())
                lines->addWidget(longText(service.detail, true));
            rows->addWidget(entry);
        }
        column->addWidget(connections);
    }
    return content;
}

// The reply language is simply left out when empty, whereas empty instructions are stated with a
// placeholder, so this content always has at least one entry.
QWidget* instructionsContent(const WorkerReviewSnapshot& review)
{
    QWidget* content = bare();
    QVBoxLayout* column = columnOf(content, 10);
    if (!review.responseLanguage.isEmpty())
        column->addWidget(labeledBlock(QStringLiteral("Reply language"), review.responseLanguage));
    if (review.systemPrompt.isEmpty())
        column->addWidget(missing(QStringLiteral("No system instructions were generated.")));
    else
        column->addWidget(disclosure(QStringLiteral("Full system instructions"), review.systemPrompt, true));
    return content;
}

// Plain character pointers let the table be a compile-time constant. They are read as Latin-1 in
// the constructor, so a text with characters outside that set would come out wrong.
struct CardTexts {
    const char* name;
    const char* title;
    const char* subtitle;
};

// Entries must follow PartIndex from contractPart on. The identity and the tiles come first, so
// entry n becomes part n + 2: knowledgeCard is entry 2 and lands at index 4, which is
// knowledgePart.
constexpr CardTexts cardTexts[] = {
    {"contractCard", "Operating contract", "Outcome, scope, quality, approvals and handoffs"},
    {"skillsCard", "Procedural skills", "Named procedures the worker will load and follow"},
    {"knowledgeCard", "Knowledge and sources", "The exact context and references available to the worker"},
    {"rulesCard", "Rules, tools and connections", "Safety boundaries and the capabilities used by the pipeline"},
    {"instructionsCard", "Core instructions", "The system-level behavior saved with this worker"},
};

} // namespace

// Only a truly empty name is replaced; one made of blanks is shown as it is.
QString WorkerCreationBundleReview::shownName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Untitled worker") : name;
}

WorkerCreationBundleReview::WorkerCreationBundleReview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workerCreationBundleReview"));
    QVBoxLayout* column = columnOf(this, 12);

    auto* identity = new Frame(Theme::infoSurface, Theme::infoBorder, 14, 0.62);
    identity->setObjectName(QStringLiteral("identityCard"));
    // The content starts as null, meaning that nothing has been built yet. The first replace()
    // deletes that null pointer, which does nothing.
    m_parts.append({identity, columnOf(identity, 0, QMargins(16, 15, 16, 15)), nullptr});
    QWidget* tiles = bare();
    tiles->setObjectName(QStringLiteral("summaryTiles"));
    m_parts.append({tiles, columnOf(tiles, 0), nullptr});
    for (const CardTexts& texts : cardTexts) {
        auto* card = new Frame(Theme::elev, Theme::border, 12);
        card->setObjectName(QLatin1String(texts.name));
        // The header is the first entry of the card's column and stays there for good. Content is
        // added behind it, so replacing the content leaves the title alone.
        QVBoxLayout* rows = columnOf(card, 10, QMargins(14, 13, 14, 14));
        auto* header = new QVBoxLayout;
        header->setSpacing(2);
        auto* title = new ThemedLabel(QLatin1String(texts.title), AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
        title->setObjectName(QStringLiteral("cardTitle"));
        auto* subtitle = new ThemedLabel(QLatin1String(texts.subtitle), AppFonts::inter(10.5), Theme::textFaint);
        subtitle->setObjectName(QStringLiteral("cardSubtitle"));
        subtitle->setWordWrap(true);
        header->addWidget(title);
        header->addWidget(subtitle);
        rows->addLayout(header);
        m_parts.append({card, rows, nullptr});
    }
    // The holders have no parent until this point; adding them to the column makes them children
    // of this widget, which then deletes them.
    for (const Part& part : m_parts)
        column->addWidget(part.holder);
    // Sized from the finished list, hence after the last append: replace() uses the same index for
    // the counter as for the part.
    m_builds = QList<int>(m_parts.size(), 0);
}

// Returns the holders, not their contents, so the pointers stay valid when present() rebuilds a
// part.
QList<QWidget*> WorkerCreationBundleReview::parts() const
{
    QList<QWidget*> out;
    for (const Part& part : m_parts)
        out.append(part.holder);
    return out;
}

// Takes a newly built widget, which the holder then owns. The old one is deleted at once, which
// also takes it out of the layout, and whatever state its widgets had goes with it. For that
// reason this must not be reached from an event handler of the old content itself.
void WorkerCreationBundleReview::replace(int index, QWidget* content)
{
    Part& part = m_parts[index];
    delete part.content;
    part.content = content;
    part.column->addWidget(content);
    // While the review is hidden no call is needed, as the content appears together with its
    // parent.
    if (isVisible())
        content->show(); // at once, not on the next turn
    ++m_builds[index];
}

// Rebuilds only the parts whose fields differ, so the others keep their widgets and what those
// hold. Calling it twice with the same values builds nothing the second time.
void WorkerCreationBundleReview::present(const QString& name, const WorkerReviewSnapshot& review)
{
    // A first call must build every part whatever it is given. An empty snapshot equals the
    // default one used for comparison, so without this flag its placeholders would never be made.
    const bool first = !m_review;
    const WorkerReviewSnapshot before = m_review.value_or(WorkerReviewSnapshot());
    // Takes a pointer to a member and reads that same field from both snapshots, which rules out
    // comparing two different ones.
    auto changed = [&](auto field) { return first || before.*field != review.*field; };
    using R = WorkerReviewSnapshot;

    // Each condition names the fields its builder reads. A builder that starts to use another
    // field needs it added here too, or the part goes stale. The name is compared apart because it
    // does not belong to the snapshot.
    if (first || m_name != name || changed(&R::role) || changed(&R::description) || changed(&R::runMode)
        || changed(&R::runDetail))
        replace(identityPart, identityContent(name, review));
    // Compares the computed summary and not the fields behind it, so a change that leaves the
    // tiles' texts as they were does not rebuild them.
    if (first || before.summary() != review.summary())
        replace(tilesPart, tilesContent(review));
    if (changed(&R::outcome) || changed(&R::audience) || changed(&R::profileSections))
        replace(contractPart, contractContent(review));
    if (changed(&R::skills))
        replace(skillsPart, skillsContent(review));
    if (changed(&R::knowledgeBase) || changed(&R::knowledgeSources))
        replace(knowledgePart, knowledgeContent(review));
    if (changed(&R::constraints) || changed(&R::tools) || changed(&R::services))
        replace(rulesPart, rulesContent(review));
    if (changed(&R::responseLanguage) || changed(&R::systemPrompt))
        replace(instructionsPart, instructionsContent(review));
    // Stored only after the comparisons: set earlier, the name would equal itself and a renamed
    // worker would keep its old title.
    m_name = name;
    m_review = review;
}
