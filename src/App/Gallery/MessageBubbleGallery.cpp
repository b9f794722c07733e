// Message bubbles as a conversation shows them: short and long owner messages (one folded),
// owner messages with pictures and files (one that cannot be opened), employee replies with
// model and spend, a team member's report, reply choices and conversation starters, and an
// employee message without text.

#include "Gallery.h"
#include "GalleryPictures.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Transcript/MessageBubbleView.h"
#include "Views/Widgets/Theme.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Builds one page with a column of message bubbles, each from a `ChatMessage` parsed out of JSON,
// so the samples go through the same reading code as JSON from elsewhere. What belongs to the
// message itself goes into that JSON through `sample`; labels, chips, names and rosters are set on
// the bubble's inputs afterwards. The page's `add` then fills in what the samples have in common
// and puts the bubble in the column, so the order of the calls is the order on screen.
ChatMessage sample(qint64 id, const char* role, const QString& content, const QJsonObject& metadata = {},
                   const char* createdAt = "2025-03-07T09:15:02Z")
{
    QJsonObject json{{"id", id}, {"role", role}, {"content", content}, {"created_at", createdAt}};
    // Without metadata the key is left out altogether, so a plain message is read as one that has
    // none and not as one with an empty object.
    if (!metadata.isEmpty())
        json.insert("metadata", metadata);
    return ChatMessage::fromJson(json);
}

// One paragraph four times over, long enough for the bubble to fold. The blank line at its end
// keeps the copies apart as paragraphs.
QString longBrief()
{
    const QString paragraph = QStringLiteral(
        "We are launching the spring collection on the 14th and I need the outreach plan in place before then. "
        "Please go through last quarter's list of boutique stockists, drop anyone who has not ordered since "
        "October, and draft a short personal note for each of the remaining ones that mentions the pieces they "
        "sold best. Keep the tone warm but brief, no more than four sentences each.\n\n");
    return paragraph.repeated(4);
}

class Page : public QWidget {
public:
    Page()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(32, 24, 32, 24);
        column->setSpacing(22);

        // Takes the inputs by value, so the defaults filled in here don't touch the caller's copy.
        // An empty agent name becomes "Mira"; only the team report brings its own. Both callbacks
        // are replaced by ones that do nothing, so a click on a starter or an attachment has no
        // effect. The bubble is returned for callers that want to change its state.
        const auto add = [&](MessageBubbleView::Inputs in) {
            in.agentName = in.agentName.isEmpty() ? QStringLiteral("Mira") : in.agentName;
            in.onStarter = [](const QString&) {};
            in.onOpenAttachment = [](const QString&, const QUrl&) {};
            // The bubble gets a pointer to the picture store, which is shared by all bubbles and
            // not owned by them.
            auto* bubble = new MessageBubbleView(std::move(in), &Gallery::pictureStore());
            column->addWidget(bubble);
            return bubble;
        };

        MessageBubbleView::Inputs greeting;
        greeting.message = sample(1, "user", QStringLiteral("Can you find three suppliers for linen packaging?"));
        add(greeting);

        MessageBubbleView::Inputs answer;
        answer.message = sample(2, "assistant",
                                QStringLiteral("Here are three suppliers that ship **linen pouches** in small runs:\n\n"
                                               "1. **Northfold Textiles**, Porto: 200 minimum, 12 days.\n"
                                               "2. **Hessian & Co**, Leeds: 100 minimum, 9 days.\n"
                                               "3. **Atelier Lin**, Lyon: 500 minimum, 21 days, *best price*.\n\n"
                                               "Samples and prices are on [Northfold's trade page]"
                                               "(https://northfold.example.com/trade). Which one should I contact first?\n"
                                               "OPTIONS: Northfold | Hessian & Co | Atelier Lin"),
                                {}, "2025-03-07T09:16:40Z");
        answer.modelLabel = QStringLiteral("claude-opus-4.7");
        answer.spendLabel = QStringLiteral("\u25C6 84");
        // Written out by hand to match the `OPTIONS:` line that ends the text; nothing here
        // derives one from the other, so a change to either must be made to both.
        answer.choiceChips = {QStringLiteral("Northfold"), QStringLiteral("Hessian & Co"), QStringLiteral("Atelier Lin")};
        MessageBubbleView* hovered = add(answer);
        // Sets the hover look directly, as no pointer is over the bubble in the gallery.
        hovered->setHovering(true);

        MessageBubbleView::Inputs folded;
        folded.message = sample(3, "user", longBrief());
        add(folded);

        MessageBubbleView::Inputs files;
        files.message = sample(
            4, "user", QStringLiteral("Here is last quarter's sales chart and the stockist list."),
            {{"image_url", "https://images.example.com/chart.png"},
             {"attachments", QJsonArray{QJsonObject{{"name", "stockists-q4.xlsx"}, {"url", "/uploads/stockists-q4.xlsx"}},
                                        QJsonObject{{"name", "shop-window.jpg"}, {"url", "/uploads/shop.jpg"}, {"kind", "image"}},
                                        QJsonObject{{"name", "notes.txt"}, {"url", "file:///Users/me/notes.txt"}}}}});
        add(files);

        MessageBubbleView::Inputs report;
        // The kind and the delegate mark this as a member's report, and five starters are enough
        // to show how the row of them wraps or runs on.
        report.message = sample(5, "assistant",
                                QStringLiteral("Drafted 14 notes for the active stockists:\n\n"
                                               "- 9 reorder reminders with the spring catalogue\n"
                                               "- 5 thank-you notes for the December orders\n\n"
                                               "6 shops have not ordered since October and are left out."),
                                {{"kind", "task_report"}, {"delegate_to", "@noor"},
                                 {"starters", QJsonArray{"Show me the drafts", "Send them tomorrow at 9",
                                                         "Add the six inactive shops back", "Summarise by region",
                                                         "Translate to French"}}},
                                "2025-03-07T10:02:11Z");
        report.agentName = QStringLiteral("Launch team");
        report.aliases = {{"name:noor", "noor"}};
        // The alias above leads from the name to the key `noor`, and the roster holds the picture
        // under that same key, so the two spellings have to agree.
        report.roster = {{"noor", "https://images.example.com/ada.png"}};
        report.spendLabel = QStringLiteral("\u25C6 212");
        add(report);

        MessageBubbleView::Inputs failed;
        // The content is empty and the reason sits in the metadata, so the bubble has only the
        // error to show.
        failed.message = sample(6, "assistant", QString(), {{"error", "The model did not answer in time."}});
        add(failed);

        // Takes the height left under the last bubble; without it the layout would spread the
        // spare room among the bubbles.
        column->addStretch(1);
    }

protected:
    // Fills the whole page, because a plain `QWidget` subclass draws no background and the bubbles
    // leave gaps between them.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

const Gallery::Registration bubbles{QStringLiteral("message-bubbles"), {820, 1500}, [] { return new Page; }, 600};

} // namespace
