// The transcript's cards in every state they can show: approvals (open with its details
// unfolded, on its way, refused, approved, rejected, applying, expired, and one that
// created a worker), work-step pills, status cards (folded, unfolded, with a link) and
// service notices, and the owner-memory cards (open, on their way, refused and settled).

#include "Gallery.h"

#include "Models/Transcript/MessagePresentationResolver.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Cards/ChatApprovalCardView.h"
#include "Views/Transcript/ChatProgressView.h"
#include "Views/Transcript/ChatServiceNoticeView.h"
#include "Views/Cards/ChatStatusCardView.h"
#include "Views/Cards/OwnerMemoryConflictCardView.h"
#include "Views/Cards/OwnerMemoryPromotionCardView.h"
#include "Views/Cards/OwnerMemoryWriteCardView.h"
#include "Views/Widgets/Theme.h"

#include <QCoroTimer>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>

namespace {

// Builds three pages of chat cards from hand-written data and registers each under a name with a
// function that makes the page. Approval cards start as JSON metadata, which is parsed into a
// message, resolved into a presentation and handed to the view with its callbacks. Status cards
// and notices skip the message and take a presentation filled in directly. Memory cards are parsed
// from metadata by their own card types and get callbacks that either fail at once or stay
// suspended for an hour. Where a state follows from a press, the card is built, its button is
// clicked, and then it joins the grid.
ChatMessage sample(qint64 id, const char* role, const QString& content, const QJsonObject& metadata)
{
    QJsonObject json{{"id", id}, {"role", role}, {"content", content}, {"created_at", "2025-03-07T09:15:02Z"}};
    json.insert("metadata", metadata);
    return ChatMessage::fromJson(json);
}

// Never suspends, so the failure is ready as soon as the call is made and the card has its refusal
// before the page is shown. The default argument lets one function serve callbacks with and
// without a choice string.
QCoro::Task<CardOutcome> refused(QString = {})
{
    co_return CardOutcome::failure(QStringLiteral("Memory is busy, try again in a minute."));
}

// A request that is still on its way when the picture is taken.
QCoro::Task<CardOutcome> onItsWay(QString = {})
{
    // An hour far outlasts the page, so the awaiting card keeps its waiting state. The success
    // below only matters to a page left open that long.
    co_await QCoro::sleepFor(std::chrono::hours(1));
    co_return CardOutcome::succeeded();
}

// The grid is installed on the page before the fill function runs, so each widget added to it
// becomes a child of the page and is deleted with it. The fill functions can therefore create
// cards without a parent.
class Page : public QWidget {
public:
    explicit Page(const std::function<void(QGridLayout*)>& fill)
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(28, 24, 28, 24);
        grid->setHorizontalSpacing(28);
        grid->setVerticalSpacing(16);
        fill(grid);
        // Read after filling, so it names the first row past the content. With four rows of cards
        // (0 to 3) the count is 4, and the empty row 4 takes the spare height instead of the cards
        // being spread apart.
        grid->setRowStretch(grid->rowCount(), 1);
    }

protected:
    // The colour is looked up for this widget at each paint, not stored when the page is built.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

// Makes one approval card from metadata and message text. A busy or refused decision is no part of
// the message, so those two are passed beside it: the same metadata can give a plain card, a
// waiting one or one with an error line.
ChatApprovalCardView* approval(const QJsonObject& metadata, const QString& text, bool busy = false,
                               std::optional<QString> error = std::nullopt)
{
    ChatApprovalCardView::Inputs in;
    in.message = sample(10, "step", text, metadata);
    // Resolved from the message stored just above, so that assignment has to come first.
    in.presentation = MessagePresentationResolver::cachedResolve(in.message, ChatSurface::solo);
    in.metaLabel = QStringLiteral("10:15");
    in.busy = busy;
    in.error = std::move(error);
    // Both callbacks do nothing, so pressing a button on the page sends no decision and opens no
    // chat.
    in.onDecision = [](ApprovalDecision) {};
    in.onOpenAgent = [](const QString&) {};
    return new ChatApprovalCardView(std::move(in));
}

void fillApprovals(QGridLayout* grid)
{
    // The three steps differ in how they name a worker: a handle with its @ sign, a handle without
    // one, and no handle at all.
    const QJsonArray plan{QJsonObject{{"handle", "@noor"}, {"task", "Draft the launch e-mail for the stockists"}},
                          QJsonObject{{"handle", "ada"}, {"task", "Pick the three best product photos"}},
                          QJsonObject{{"task", "Book the newsletter slot for Thursday"}}};
    // The message text is empty, so what this card has to say comes from the plan and the reason
    // in its metadata.
    auto* open = approval({{"kind", "approval_request"}, {"status", "pending"}, {"plan", plan},
                           {"reason", "The launch needs three people working in parallel this week."}},
                          QString());
    open->setExpanded(true);
    const QString proposal = QStringLiteral("Ask the three suppliers for samples and send them our artwork.");
    // This column holds the cards that need more than a status: the unfolded plan, the busy flag
    // on the second card and an error on the last two. The final one pairs its error with a status
    // that is already rejected.
    const QList<QWidget*> left{
        open,
        approval({{"kind", "self_edit_proposal"}, {"proposed_steps", QJsonArray{"Answer supplier mail within a day",
                                                                                "Copy the owner on every order"}}},
                 proposal, true),
        approval({{"kind", "approval_request"}}, proposal, false, QStringLiteral("Approvals are paused for this team.")),
        approval({{"kind", "approval_request"}, {"status", "rejected"}}, proposal, false,
                 QStringLiteral("This approval was already resolved.")),
    };
    // These cards get neither the busy flag nor an error, so their state comes from the metadata
    // alone. The last has empty text and carries the new worker's id, name and description
    // instead.
    const QList<QWidget*> right{
        approval({{"kind", "approval_request"}, {"status", "approved"}}, proposal),
        approval({{"kind", "self_edit_proposal"}, {"status", "accepting"}}, proposal),
        approval({{"kind", "approval_request"}, {"status", "expired"}}, proposal),
        approval({{"kind", "orchestrator_propose_worker"}, {"status", "accepted"}, {"created_agent_id", "w-9"},
                  {"draft", QJsonObject{{"name", "price-watch"},
                                        {"description", "Checks competitor prices every Monday morning."}}}},
                 QString()),
    };
    // The list position is the grid row, so reordering a list reorders its column. Top alignment
    // keeps a short card at its own height beside a tall one, as next to the unfolded approval in
    // row 0.
    for (int i = 0; i < left.size(); ++i)
        grid->addWidget(left.at(i), i, 0, Qt::AlignTop);
    for (int i = 0; i < right.size(); ++i)
        grid->addWidget(right.at(i), i, 1, Qt::AlignTop);
}

// Sets only the fields these samples have in common. Extras such as an icon, detail rows or a next
// step are added by the caller to the returned value before a view is made from it.
MessagePresentation presentation(MessageVariant variant, MessageTone tone, const QString& title, const QString& body,
                                 const QString& status = {})
{
    MessagePresentation p;
    p.variant = variant;
    p.tone = tone;
    p.title = title;
    p.body = body;
    p.status = status;
    return p;
}

// Takes the presentation by value, so one sample can be used for several cards and is not changed
// by them.
ChatStatusCardView* status(MessagePresentation p, bool link = false, bool expanded = false)
{
    ChatStatusCardView::Inputs in;
    in.presentation = std::move(p);
    in.metaLabel = QStringLiteral("10:16");
    in.metaFullLabel = QStringLiteral("7 Mar 2025, 10:16");
    // Without a link the callback stays unset, which differs from a callback that does nothing:
    // the empty lambda makes it count as present.
    if (link)
        in.onOpen = [] {};
    auto* card = new ChatStatusCardView(std::move(in));
    // This flips the state and does not set it, so it relies on a new card starting out folded and
    // must run just once.
    if (expanded)
        card->toggle();
    return card;
}

void fillStatus(QGridLayout* grid)
{
    int row = 0;
    // The row counter is captured by reference and moves on with each call, so the order of the
    // calls below is the order on the page.
    const auto add = [&](QWidget* w) { grid->addWidget(w, row++, 0); };
    add(new ChatProgressView(presentation(MessageVariant::progress, MessageTone::info, "Searching the web", {}, "running"),
                             false));
    add(new ChatProgressView(presentation(MessageVariant::progress, MessageTone::info, "Opening a web page", {}, "running"),
                             true));
    add(new ChatProgressView(presentation(MessageVariant::progress, MessageTone::error, "Searching the web", {}, "failed"),
                             true));
    MessagePresentation sent = presentation(MessageVariant::event, MessageTone::success, "Sent the update by email",
                                            "Delivered to owner@example.com");
    // Must be set before the card is made, because the card receives a copy and would not see a
    // later change.
    sent.metadata = {{QStringLiteral("To"), QStringLiteral("owner@example.com")}};
    add(status(sent));
    MessagePresentation page = presentation(MessageVariant::event, MessageTone::info, "Published the landing page", {});
    page.icon = QStringLiteral("globe");
    add(status(page, true));
    MessagePresentation failed = presentation(MessageVariant::alert, MessageTone::error, "Email not sent",
                                              "The mail server refused the message:\nthe mailbox is full.");
    failed.nextAction = QStringLiteral("Check access and try again");
    add(status(failed));
    // The same failure a second time, now unfolded, so both forms can be compared with equal
    // content.
    add(status(failed, false, true));
    add(status(presentation(MessageVariant::event, MessageTone::neutral, "Saved the notes", {})));
    add(new ChatServiceNoticeView(presentation(MessageVariant::service, MessageTone::neutral, "Turn cancelled", {}),
                                  QStringLiteral("10:17")));
    add(new ChatServiceNoticeView(
        presentation(MessageVariant::service, MessageTone::neutral,
                     "The team noted a lesson: suppliers in Portugal need two extra days around public holidays, "
                     "so orders placed on a Friday should be confirmed by phone.",
                     {}),
        std::nullopt));
}

// The parse result is dereferenced without a check, so the metadata passed here has to be of a
// kind the card type accepts. A new sample with another kind needs that confirmed first.
OwnerMemoryWriteCard write(const QJsonObject& metadata)
{
    return *OwnerMemoryWriteCard::from(MessageMetadata::fromJson(metadata));
}

void fillMemory(QGridLayout* grid)
{
    const QJsonArray facts{"Prefers suppliers that ship within a week", "Signs off invoices on Fridays"};
    // The wrapper is needed because a default argument is not part of a function's type: the
    // coroutine itself could not be passed where a callback without arguments is expected.
    const auto done = [] { return refused(); };
    auto* refusedWrite = new OwnerMemoryWriteCardView(write({{"kind", "memory_write"}, {"facts", facts}, {"file", "user.md"}}),
                                                      done);
    // A real click runs the card's own handler, so the refusal shown is the one the card produces
    // from a failed outcome.
    refusedWrite->removeButton()->click();
    auto* busyWrite = new OwnerMemoryWriteCardView(write({{"kind", "memory_forget"}, {"file", "goals.md"}}),
                                                   [] { return onItsWay(); });
    // The callback suspends here, so the click returns with the request still open and the card
    // stays in its waiting form.
    busyWrite->removeButton()->click();
    const QList<QWidget*> left{
        new OwnerMemoryWriteCardView(write({{"kind", "memory_write"}, {"facts", facts}, {"file", "goals.md"}}), done),
        refusedWrite,
        busyWrite,
        new OwnerMemoryWriteCardView(write({{"kind", "memory_compact"}, {"facts", facts}, {"undone_at", true}}), done),
    };

    const auto promotion = [](const QJsonObject& metadata) {
        return *OwnerMemoryPromotionCard::from(MessageMetadata::fromJson(metadata));
    };
    // Shared by the three promotion cards, which then differ only in what was done with them:
    // untouched, being shared, or dismissed.
    const QJsonObject fact{{"fact", "Invoices go out on the first working day of the month"}, {"agent_count", 3}};
    auto* sharing = new OwnerMemoryPromotionCardView(promotion({{"memory_promotion", fact}}),
                                                     [](QString c) { return onItsWay(c); });
    sharing->shareButton()->click();
    // Builds a disagreement with two entries, the second without an old value. An empty argument
    // leaves it open; the settled card passes a time and a resolution.
    const auto conflict = [](const QJsonObject& extra) {
        QJsonObject metadata{{"kind", "memory_disagreement"},
                             {"conflicts", QJsonArray{QJsonObject{{"key", "delivery_window"},
                                                                  {"old_value", "Ship within 10 days"},
                                                                  {"new_value", "Ship within 5 days"}},
                                                      QJsonObject{{"key", "invoice_contact"}, {"new_value", "ana@example.com"}}}}};
        // Inserting under an existing key replaces its value, so the argument can override the
        // defaults above as well as add to them.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            metadata.insert(it.key(), it.value());
        return *OwnerMemoryConflictCard::from(MessageMetadata::fromJson(metadata));
    };
    auto* refusedConflict = new OwnerMemoryConflictCardView(conflict({}), [](QString c) { return refused(c); });
    // Picks the third button by position, so the card must offer at least three, and a change in
    // their order changes which choice is refused.
    refusedConflict->buttons().at(2)->click();
    const QList<QWidget*> right{
        new OwnerMemoryPromotionCardView(promotion({{"memory_promotion", fact}}), [](QString c) { return refused(c); }),
        sharing,
        new OwnerMemoryPromotionCardView(promotion({{"memory_promotion", fact}, {"resolution", "dismiss"}}),
                                         [](QString c) { return refused(c); }),
        refusedConflict,
        new OwnerMemoryConflictCardView(conflict({{"resolved_at", "2025-03-07T10:00:00Z"}, {"resolution", "keep_both"}}),
                                        [](QString c) { return refused(c); }),
    };
    for (int i = 0; i < left.size(); ++i)
        grid->addWidget(left.at(i), i, 0, Qt::AlignTop);
    // This column has five cards and the left one four, so the last row is filled on this side
    // only.
    for (int i = 0; i < right.size(); ++i)
        grid->addWidget(right.at(i), i, 1, Qt::AlignTop);
}

// The widgets are made inside the lambda because this constant is initialised before main runs,
// when there is no QApplication yet and no QWidget may be created.
const Gallery::Registration approvals{QStringLiteral("chat-cards-approval"), {1180, 780},
                                      [] { return new Page(fillApprovals); }, 300};
const Gallery::Registration statusCards{QStringLiteral("chat-cards-status"), {760, 600},
                                        [] { return new Page(fillStatus); }, 300};
const Gallery::Registration memoryCards{QStringLiteral("chat-cards-memory"), {1100, 820},
                                        [] { return new Page(fillMemory); }, 300};

} // namespace
