// The reasoning card of a step group (the row building is in ChatStepGrouping.cpp).
#include "Models/Transcript/ChatStepGrouping.h"

#include "Models/Text/Graphemes.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Transcript/StepLifecycle.h"
#include "Models/Transcript/StepPayloadDigest.h"
#include "Models/Text/TextTrim.h"
#include "Models/Text/UnicodeRegex.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

// The leading space separates the arrow from an actor; route lines without an actor drop it with
// `mid(1)`.
const QString arrow = QStringLiteral(" \u2192 ");
const QString handedOffTo = QStringLiteral("Handed off to ");
const QString ellipsis = QStringLiteral("\u2026");

// The expressions used by the cards, compiled together when the one shared instance is built.
struct Patterns {
    // "asked <someone> to help", the someone on one line.
    QRegularExpression asked = UnicodeRegex::compile(
        QStringLiteral("asked ") + QLatin1String(UnicodeRegex::anyButLineEnd) + QStringLiteral("+ to help"), true);
    // A leading route such as "alice → bob:" or "@a->@b —".
    QRegularExpression route = UnicodeRegex::compile(
        QStringLiteral(R"(^@?[%1.-]+\s*(?:→|->)\s*@?[%1.-]+\s*[:—-]?\s*)").arg(QLatin1String(UnicodeRegex::wordMembers)));
    // Turns "handoff request: check prices" into "check prices"; the word "request" and the
    // separator are both optional.
    QRegularExpression handoffPrefix = UnicodeRegex::compile(QStringLiteral(R"(^handoff(?:\s+request)?\s*[:—-]?\s*)"), true);
    QRegularExpression whitespaceRun = UnicodeRegex::compile(QStringLiteral(R"(\s+)"));
};

const Patterns& patterns()
{
    // Built on first use and kept until the process ends, so references to its members stay valid.
    static const Patterns p;
    return p;
}

// Two empty actors are equal, so stages without an actor can be folded, merged and put in one
// block like those of a named one.
bool sameActor(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString metaText(const ChatMessage& message, const QString& key)
{
    return MessageMetadata::text(message.metadata.raw, key).value_or(QString());
}

// A text of `limit` + 1 characters or more becomes its first `limit` − 3 and "…".
QString clipped(const QString& text, qsizetype limit)
{
    if (Graphemes::count(text) <= limit)
        return text;
    return Graphemes::left(text, limit - 3) + ellipsis;
}

// Drops a match of the pattern at the start of the text, then trims again.
QString dropLeading(const QString& text, const QRegularExpression& re)
{
    // An invalid expression leaves the text as it is. The pattern must be anchored at the start:
    // the cut is made at the end of the match, so a match further in would take everything before
    // it away too.
    if (!re.isValid())
        return text;
    const auto match = re.match(text);
    if (!match.hasMatch())
        return text;
    return text.mid(match.capturedEnd(0)).trimmed();
}

// The route goes first, so that a hand-off prefix behind it comes to the start, where its anchored
// pattern can match: "alice → bob: handoff: check prices" becomes "handoff: check prices" and then
// "check prices".
StepPayloadDigest digestOf(const ChatMessage& message)
{
    const Patterns& p = patterns();
    QString text = message.content.trimmed();
    text = dropLeading(text, p.route);
    text = dropLeading(text, p.handoffPrefix);
    return StepPayloadDigest::make(text);
}

// The actor of a stage: "from" when it holds text (even empty), else "member_name".
QString stageActor(const ChatMessage& message)
{
    const JSONObject& meta = message.metadata.raw;
    if (auto from = MessageMetadata::text(meta, QStringLiteral("from")))
        return ChatStepGrouping::personName(*from);
    if (auto name = MessageMetadata::text(meta, QStringLiteral("member_name")))
        return ChatStepGrouping::personName(*name);
    return {};
}

// Builds a stage from two sources: the cached presentation gives the variant and title, the raw
// metadata gives the actor, the status and the delegate. Events and progress steps then take
// separate branches with their own labels and scores.
ReasoningStage stageOf(const ChatMessage& message, ChatSurface surface)
{
    const MessagePresentation p = MessagePresentationResolver::cachedResolve(message, surface);
    ReasoningStage stage;
    stage.id = message.id;
    stage.actor = stageActor(message);
    const QString status = metaText(message, QStringLiteral("status")).toLower();
    // Failure is decided first and rules out running, so a step whose metadata says "failed" is
    // not shown as running even when its presentation still says so.
    stage.isFailed = ChatStepGrouping::failedStatuses().contains(status);
    stage.isRunning = !stage.isFailed
        && (p.status.toLower() == QLatin1String("running") || ChatStepGrouping::runningStatuses().contains(status));
    const StepPayloadDigest digest = digestOf(message);
    stage.sources = digest.sources;
    const QString delegate = metaText(message, QStringLiteral("delegate_to"));
    const QString name = ChatStepGrouping::personName(delegate);
    // The team is no single person: delegating to it does not by itself make a hand-off, though
    // "Team" can still appear in the route line.
    const bool toTeam = delegate.toLower() == QLatin1String("team");

    if (p.variant == MessageVariant::event) {
        const bool named = !delegate.isEmpty() && !toTeam;
        stage.isHandoff = named;
        QString intent;
        // The name can be empty although the delegate is not, since "@" alone loses its only
        // character in `personName`; the title then serves instead.
        if (named && !name.isEmpty())
            intent = handedOffTo + name;
        else if (!p.title.isEmpty())
            intent = p.title;
        else
            intent = QStringLiteral("Worked with another employee");
        stage.text = intent;
        stage.intentLabel = intent;
        if (!stage.actor.isEmpty() && !name.isEmpty())
            stage.routeLine = stage.actor + arrow + name;
        else if (!name.isEmpty())
            stage.routeLine = arrow.mid(1) + name;
        // Compared with the label just chosen, so the card does not show the same words twice.
        stage.payload = ChatStepGrouping::payloadUnlessEcho(digest.text, intent);
        if (named && !name.isEmpty())
            stage.targets = {name};
        stage.score = ChatStepGrouping::eventScore;
        return stage;
    }

    const QString base = p.title.isEmpty() ? QStringLiteral("Working") : p.title;
    stage.text = base;
    // Only the part before the first colon is tested and used as a label. "Asked Ana to help:
    // check prices" gives the head "Asked Ana to help", while the stage text keeps the whole
    // title. Without a colon the head is the whole title.
    const qsizetype colon = base.indexOf(QLatin1Char(':'));
    const QString head = TextTrim::spacesAndTabs(colon < 0 ? QStringView(base) : QStringView(base).left(colon));
    const bool asked = UnicodeRegex::found(patterns().asked, head);
    // A failed request still counts as a hand-off, which keeps its score and its merging, but the
    // label reports the failure.
    if (asked && stage.isFailed) {
        stage.isHandoff = true;
        stage.intentLabel = QStringLiteral("Failed");
    } else if (asked) {
        stage.isHandoff = true;
        stage.intentLabel = name.isEmpty() ? QStringLiteral("Asked to help") : handedOffTo + name;
    } else if (delegate.isEmpty() || toTeam) {
        // An ordinary step, or one meant for the whole team; it is no hand-off, so `folded` may
        // join it with its finished form.
        stage.intentLabel = stage.isFailed ? QStringLiteral("Failed") : head;
    } else {
        stage.isHandoff = true;
        // Failure outranks the name, and the name outranks the title's head.
        stage.intentLabel = stage.isFailed ? QStringLiteral("Failed") : name.isEmpty() ? head : handedOffTo + name;
    }
    // A progress step gets a route line only when both ends are known; an event makes do with the
    // target alone.
    if (!stage.actor.isEmpty() && !name.isEmpty())
        stage.routeLine = stage.actor + arrow + name;
    stage.payload = ChatStepGrouping::payloadUnlessEcho(digest.text, base);
    if (!name.isEmpty())
        stage.targets = {name};
    // Hand-offs at 65 outrank events at 60 and plain steps at 45 when a settled card picks its
    // highlights. Events returned earlier, so even one that names a colleague scores 60.
    stage.score = asked || stage.isHandoff ? ChatStepGrouping::handoffScore : ChatStepGrouping::stepScore;
    return stage;
}

// Appends the sources the list does not hold yet, while it holds fewer than four.
void addSources(QList<StepSource>& into, const QList<StepSource>& more)
{
    for (const StepSource& source : more) {
        if (into.size() >= StepPayloadDigest::maxSources)
            break;
        if (!into.contains(source))
            into.append(source);
    }
}

// A running step and its finished echo by the same actor, among the last six stages
// (hand-offs skipped), become one stage carrying the newer state.
QList<ReasoningStage> folded(const QList<ReasoningStage>& stages)
{
    QList<ReasoningStage> out;
    for (const ReasoningStage& stage : stages) {
        if (stage.isHandoff) {
            out.append(stage);
            continue;
        }
        // Both forms of a step meet in this key: "Searching the web…" and "Searched the web" each
        // give "searched the web".
        const QString key = ChatStepGrouping::stepDedupKey(stage.text);
        // With ten stages in the output the search covers indexes 9 down to 4; with three it
        // covers them all. Hand-offs are passed over but still use up places in the window.
        const qsizetype lowest = qMax<qsizetype>(0, out.size() - ChatStepGrouping::foldWindow);
        qsizetype match = -1;
        for (qsizetype k = out.size() - 1; k >= lowest; --k) {
            const ReasoningStage& earlier = out[k];
            if (earlier.isHandoff)
                continue;
            if (sameActor(earlier.actor, stage.actor) && ChatStepGrouping::stepDedupKey(earlier.text) == key) {
                match = k;
                break;
            }
        }
        if (match < 0) {
            out.append(stage);
            continue;
        }
        // The newer stage replaces the older one at the older one's place, so the card keeps the
        // order in which steps began. The older payload survives only if the newer has none, and
        // its sources come after the newer ones.
        ReasoningStage merged = stage;
        if (merged.payload.isEmpty())
            merged.payload = out[match].payload;
        addSources(merged.sources, out[match].sources);
        out[match] = merged;
    }
    return out;
}

// Consecutive hand-offs of one actor become one stage listing every target.
QList<ReasoningStage> mergedHandoffs(const QList<ReasoningStage>& stages)
{
    QList<ReasoningStage> out;
    for (const ReasoningStage& stage : stages) {
        // A new entry starts unless this stage and the last one kept are both hand-offs by the
        // same actor; any other stage in between separates them.
        if (!stage.isHandoff || out.isEmpty() || !out.constLast().isHandoff
            || !sameActor(out.constLast().actor, stage.actor)) {
            out.append(stage);
            continue;
        }
        // The first hand-off keeps its id and actor and gathers the targets, sources and higher
        // score of those that follow.
        ReasoningStage& into = out.last();
        for (const QString& target : stage.targets)
            if (!into.targets.contains(target))
                into.targets.append(target);
        into.score = qMax(into.score, stage.score);
        if (into.payload.isEmpty())
            into.payload = stage.payload;
        addSources(into.sources, stage.sources);
        // Label and route are rebuilt from the full list after each merge, so adding Bo to Ana
        // gives "Handed off to Ana, Bo".
        const QString joined = into.targets.join(QStringLiteral(", "));
        into.text = handedOffTo + joined;
        into.intentLabel = into.text;
        if (!into.actor.isEmpty())
            into.routeLine = into.actor + arrow + joined;
        else if (!joined.isEmpty())
            into.routeLine = arrow.mid(1) + joined;
        else
            into.routeLine.clear();
    }
    return out;
}

// The four stages with the highest score (earlier first on ties), in card order.
QList<ReasoningStage> highestScored(const QList<ReasoningStage>& stages)
{
    // Sorts indexes rather than stages, so that the card order can be restored after the cut.
    // Scores 45, 60, 45, 65, 45, 45 pick the indexes 3, 1, 0, 2, and the second sort turns them
    // into 0, 1, 2, 3.
    std::vector<qsizetype> order(size_t(stages.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&stages](qsizetype a, qsizetype b) { return stages[a].score > stages[b].score; });
    // Taking the smaller size matters for short cards: a plain resize to four would add zero
    // indexes and repeat the first stage.
    order.resize(std::min<size_t>(order.size(), size_t(ChatStepGrouping::highlightedStages)));
    std::sort(order.begin(), order.end());
    QList<ReasoningStage> out;
    for (qsizetype index : order)
        out.append(stages[index]);
    return out;
}

// A blank objective falls back to the first payload that is not blank; with neither, the line is
// empty.
QString objectiveLine(const QString& objective, const QList<ReasoningStage>& stages)
{
    QString line = objective.trimmed();
    if (line.isEmpty()) {
        for (const ReasoningStage& stage : stages) {
            if (!stage.payload.trimmed().isEmpty()) {
                line = stage.payload;
                break;
            }
        }
    }
    // The limit counts graphemes: 90 stay whole, 91 become the first 87 and an ellipsis.
    return clipped(line, 90);
}

QString actionLine(const QList<ReasoningStage>& stages)
{
    if (stages.isEmpty())
        return {};
    // Searches from the end for a running stage and otherwise keeps the last one.
    const ReasoningStage* current = &stages.constLast();
    for (auto it = stages.crbegin(); it != stages.crend(); ++it) {
        if (it->isRunning) {
            current = &*it;
            break;
        }
    }
    QStringList parts;
    // The label stands before the payload, and blank parts are left out so that no separator
    // dangles.
    for (const QString& part : {current->intentLabel.isEmpty() ? current->text : current->intentLabel, current->payload}) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return clipped(parts.join(QStringLiteral(" \u00B7 ")), 120);
}

} // namespace

namespace ChatStepGrouping {

const QSet<QString>& runningStatuses()
{
    // The lookup is exact, so callers lower-case the status before asking, as `stageOf` does.
    static const QSet<QString> words{QStringLiteral("running"), QStringLiteral("queued"), QStringLiteral("pending"),
                                     QStringLiteral("started"), QStringLiteral("working")};
    return words;
}

const QSet<QString>& failedStatuses()
{
    static const QSet<QString> words{QStringLiteral("failed"),    QStringLiteral("error"),
                                     QStringLiteral("errored"),   QStringLiteral("cancelled"),
                                     QStringLiteral("canceled"),  QStringLiteral("timeout")};
    return words;
}

// Builds the card in a fixed order: stages, folding, merging, settling, then the title, counts and
// blocks. Everything after the settling reads the settled list, so the title, the step count and
// both sets of blocks agree.
ReasoningCardModel reasoningCard(const QList<ChatMessage>& messages, ChatSurface surface, bool live,
                                 const QString& objective)
{
    QList<ReasoningStage> stages;
    stages.reserve(messages.size());
    for (const ChatMessage& message : messages)
        stages.append(stageOf(message, surface));
    // Folding comes first because it can take a step out from between two hand-offs, which then
    // become neighbours and merge. The two passes also reduce a message given twice to one stage:
    // a plain step folds into itself, and a hand-off merges with its copy without repeating the
    // target.
    stages = mergedHandoffs(folded(stages));

    // Settling: only the last stage may still run, and only while live.
    for (qsizetype k = 0; k < stages.size(); ++k) {
        // This has to follow the merging, since `k` is compared with the last stage of the final
        // list. An earlier stage still marked as running is settled even while the card is live.
        ReasoningStage& stage = stages[k];
        if (stage.isRunning && (k != stages.size() - 1 || !live)) {
            stage.isRunning = false;
            stage.text = StepLifecycle::settledTitle(stage.text);
        }
    }

    // Collects the targets of all stages once each, in the order they first appear; the title
    // below names them.
    QStringList targets;
    for (const ReasoningStage& stage : stages)
        for (const QString& target : stage.targets)
            if (!targets.contains(target))
                targets.append(target);

    ReasoningCardModel card;
    // Points into `stages`, so the list must not change until the title has been built.
    const ReasoningStage* lastRunning = nullptr;
    bool anyFailed = false;
    for (const ReasoningStage& stage : stages) {
        if (stage.isRunning)
            lastRunning = &stage;
        anyFailed = anyFailed || stage.isFailed;
    }
    // Running takes precedence over failure, so an earlier error does not mark the card as failed
    // while work goes on. The last two cases leave the status at its default.
    if (lastRunning) {
        card.status = ReasoningStatus::running;
        card.title = lastRunning->actor.isEmpty() ? QStringLiteral("Working on it")
                                                  : lastRunning->actor + QStringLiteral(" is working\u2026");
    } else if (anyFailed) {
        card.status = ReasoningStatus::failed;
        card.title = QStringLiteral("Finished with an error");
    } else if (targets.isEmpty()) {
        card.title = QStringLiteral("Work completed");
    } else {
        card.title = QStringLiteral("Delegated to ") + nameList(targets);
    }

    card.stepCount = int(stages.size());
    card.meta = QString::number(card.stepCount) + (card.stepCount == 1 ? QStringLiteral(" step") : QStringLiteral(" steps"));

    // A running card shows the newest four stages, a settled one the best scored four. With seven
    // stages a running card starts at index 3 and reports three hidden; with four or fewer nothing
    // is hidden.
    const QList<ReasoningStage> highlighted =
        card.status == ReasoningStatus::running ? stages.mid(qMax<qsizetype>(0, stages.size() - highlightedStages))
                                                : highestScored(stages);
    card.collapsedBlocks = blockify(highlighted);
    card.hiddenCount = card.stepCount - int(highlighted.size());
    card.fullBlocks = blockify(stages);
    card.objective = objectiveLine(objective, stages);
    // Only a running card has an action line.
    if (card.status == ReasoningStatus::running)
        card.action = actionLine(stages);
    return card;
}

QList<ReasoningBlock> blockify(const QList<ReasoningStage>& stages)
{
    QList<ReasoningBlock> blocks;
    for (const ReasoningStage& stage : stages) {
        if (!blocks.isEmpty() && sameActor(blocks.constLast().actor, stage.actor)) {
            blocks.last().stages.append(stage);
            continue;
        }
        // The block takes its key from its first stage, so stages added behind that one do not
        // change it. The actor's spelling also comes from the first stage.
        blocks.append({QStringLiteral("blk") + QString::number(stage.id), stage.actor, !stage.actor.isEmpty(), {stage}});
    }
    return blocks;
}

QString stepDedupKey(const QString& text)
{
    // Lower-casing comes first, because the verb table and its prefix test hold lower-case words
    // only.
    QString key = text.toLower();
    // Details behind the middle dot do not count: "Searching the web · 3 results" is cut to
    // "searching the web".
    if (const qsizetype cut = key.indexOf(QStringLiteral(" \u00B7 ")); cut >= 0)
        key.truncate(cut);
    key.remove(ellipsis);
    static const std::array<std::pair<QLatin1String, QLatin1String>, 9> finished{{
        {QLatin1String("searching"), QLatin1String("searched")},
        {QLatin1String("opening"), QLatin1String("opened")},
        {QLatin1String("fetching"), QLatin1String("fetched")},
        {QLatin1String("sending"), QLatin1String("sent")},
        {QLatin1String("browsing"), QLatin1String("browsed")},
        {QLatin1String("calling"), QLatin1String("called")},
        {QLatin1String("running"), QLatin1String("ran")},
        {QLatin1String("creating"), QLatin1String("created")},
        {QLatin1String("updating"), QLatin1String("updated")},
    }};
    // Only a verb at the very start is changed, and at most one; a text with any other opening is
    // compared as it stands.
    for (const auto& [running, done] : finished) {
        if (key.startsWith(running)) {
            key.replace(0, running.size(), done);
            break;
        }
    }
    return TextTrim::spacesAndTabs(key);
}

QString payloadUnlessEcho(const QString& payload, const QString& title)
{
    const QRegularExpression& whitespace = patterns().whitespaceRun;
    // The simplified texts serve the comparison only; a payload that is kept goes back unchanged.
    auto normalised = [&whitespace](const QString& text) {
        QString s = text.toLower();
        s.remove(ellipsis);
        s.remove(QStringLiteral("..."));
        if (whitespace.isValid())
            s.replace(whitespace, QStringLiteral(" "));
        return s.trimmed();
    };
    const QString p = normalised(payload);
    const QString t = normalised(title);
    // Both must be non-empty, because every text starts with the empty string and an empty title
    // would otherwise discard any payload. "Searching the web..." under the title "Searching the
    // Web" is dropped as an echo.
    if (!p.isEmpty() && !t.isEmpty() && (p == t || p.startsWith(t) || t.startsWith(p)))
        return {};
    return payload;
}

QString personName(const QString& raw)
{
    QString name = raw;
    name.remove(QLatin1Char('@'));
    // Separators become spaces before the trim and the capitals, so that "_research-bot_" loses
    // its outer marks and splits into two words.
    name.replace(QLatin1Char('-'), QLatin1Char(' '));
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    name = TextTrim::spacesAndTabs(name);
    return Graphemes::capitalizedWords(name);
}

QString nameList(const QStringList& names)
{
    // Four names already shorten to two and " +2", and five to two and " +3", so the count is
    // never 1.
    if (names.size() <= 3)
        return names.join(QStringLiteral(", "));
    return names.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral(" +") + QString::number(names.size() - 2);
}

} // namespace ChatStepGrouping
