// A team chat's transcript in the message list: the owner's question, a reasoning card of
// finished work opened to its stages, a running card, a run of artifacts as chips, two
// replies of different members parted by a hairline, and the typing row at the end.

#include "Gallery.h"
#include "GalleryPictures.h"

#include "Models/Transcript/ChatStepGrouping.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "Views/Transcript/ChatReasoningCardView.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/MessageListView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Transcript/TypingDots.h"

#include <QJsonObject>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds a transcript page from hand-written messages. sample and stepOf decode JSON into
// messages, cellRow wraps an item in a row that carries its own widget factory, and Page hands the
// rows to a MessageListView and opens the finished card once the event loop runs. Messages are
// told apart by the ids written here, and Page finds the card again by such an id, so renumbering
// the samples means changing that lookup too.
ChatMessage sample(qint64 id, const char* role, const QString& content, const QJsonObject& metadata = {})
{
    QJsonObject json{{"id", id}, {"role", role}, {"content", content}, {"created_at", "2025-03-07T09:15:02Z"}};
    // Without metadata the key is left out altogether, so the message decodes as one that has
    // none, not as one with an empty object.
    if (!metadata.isEmpty())
        json.insert("metadata", metadata);
    return ChatMessage::fromJson(json);
}

ChatMessage stepOf(qint64 id, const QString& content, const QString& member, const char* status,
                   const QJsonObject& extra = {})
{
    QJsonObject metadata{{"member_handle", member}, {"status", status}, {"tool", "web_search"}};
    // Runs after the defaults are in place, and insert replaces an existing key, so an entry in
    // extra wins: a "status" there would override the argument, while "url" is simply added as a
    // fourth key.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        metadata.insert(it.key(), it.value());
    return sample(id, "step", content, metadata);
}

MessageListView::Row cellRow(ChatRowItem item, bool settled, bool hairline = false)
{
    // Shared by the row and its factory, so the inputs outlive this function and both refer to the
    // same object.
    auto inputs = std::make_shared<ChatRowCellInputs>();
    inputs->item = std::move(item);
    inputs->isTeam = true;
    inputs->title = QStringLiteral("Launch team");
    inputs->aliases = {{"name:noor", "noor"}};
    inputs->stepsSettled = settled;
    // Answers with a callable that does nothing rather than an empty std::function, so calling the
    // result is valid and opens no file.
    inputs->callbacks.artifactOpen = [](const ChatMessage&, const MessagePresentation&) -> std::function<void()> {
        return [] {};
    };
    MessageListView::Row row;
    // Read through inputs, because item itself was moved from above.
    row.id = inputs->item.scrollId();
    row.inputs = inputs;
    row.hairline = hairline;
    // Captures the shared pointer by value and builds a new cell on each call, from the inputs as
    // they are at that moment.
    row.make = [inputs] { return new ChatRowCell(*inputs, &Gallery::pictureStore()); };
    return row;
}

class Page : public QWidget {
public:
    Page()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto* list = new MessageListView(this);
        column->addWidget(list);

        QList<MessageListView::Row> rows;
        rows.append(cellRow(ChatRowItem::single(sample(1, "user", "Find three venues for the launch party and compare prices.")), true));
        rows.append(cellRow(ChatRowItem::stepGroup(
                                stepOf(2, "Searched venues in Berlin", "noor", "done",
                                       {{"url", "https://www.venues.example.com/berlin"}}),
                                {stepOf(3, "Compared prices of three halls", "noor", "done")},
                                stepOf(4, "Checked availability on the 14th", "leo", "done")),
                            true));
        rows.append(cellRow(ChatRowItem::artifactChips(
                                {sample(5, "assistant", "Venues", {{"document", QJsonObject{{"filename", "Venues.xlsx"}, {"url", "https://files.example.com/v.xlsx"}}}}),
                                 sample(6, "assistant", "Floor plan", {{"image", QJsonObject{{"url", "https://files.example.com/p.png"}, {"name", "Floor plan"}}}})}),
                            true));
        rows.append(cellRow(ChatRowItem::single(sample(7, "assistant",
                                                       "The **Kesselhaus** is the best fit: 300 guests, free on the "
                                                       "14th, and 20% cheaper than the other two.",
                                                       {{"member_handle", "noor"}})),
                            true));
        // The one row with a hairline: this reply is by leo and the one before it by noor.
        rows.append(cellRow(ChatRowItem::single(sample(8, "assistant", "I can book a viewing for Thursday morning.",
                                                       {{"member_name", "Leo"}, {"member_handle", "leo"}})),
                            true, true));
        // A group of one step: the same step 9 stands as first and last with nothing between. It
        // is also the only row passed as not settled.
        rows.append(cellRow(ChatRowItem::stepGroup(stepOf(9, "Drafting the booking request", "leo", "running"), {},
                                                   stepOf(9, "Drafting the booking request", "leo", "running")),
                            false));
        // Made without cellRow, since there is no message behind it: it has no inputs, its id is
        // derived from a word, and it states its own height estimate.
        MessageListView::Row typing;
        typing.id = ChatRowItem::syntheticId(u"typing");
        typing.make = [] { return new TypingDots; };
        typing.estimate = 40;
        rows.append(typing);
        list->setRows(rows);
        list->scrollToRow(1);
        // The finished card shows its stages (opened once the list has its size).
        QTimer::singleShot(0, list, [list] {
            // 2 is the id of the finished group's first step; counted from zero, position 2 holds
            // the artifact chips. If the widget or its view is of another type, the casts give
            // null and nothing is toggled.
            if (auto* cell = qobject_cast<ChatRowCell*>(list->widgetFor(2)))
                if (auto* card = qobject_cast<ChatReasoningCardView*>(cell->view()))
                    card->toggle();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

// The lambda is passed on, not called: a QWidget needs a QApplication, which does not exist yet
// during static initialisation.
const Gallery::Registration messageList{QStringLiteral("message-list"), {820, 1100}, [] { return new Page; }, 600};

} // namespace
