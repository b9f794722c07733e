// A long employee chat scrolled up to the top of its render window: the button that shows
// earlier messages, the tick bar along the trailing edge with the pointer over it (the wider
// ticks, the cursor tick and the section's tooltip), and the jump-to-latest button at the
// bottom centre.

#include "Gallery.h"

#include "App/Shell/ChatWiring.h"
#include "App/Shell/TranscriptWiring.h"
#include "Models/Chat/ChatHistoryCache.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Transcript/InteractiveTickBar.h"
#include "Views/Transcript/TickScrollBarOverlay.h"
#include "Views/Widgets/Theme.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Builds the same agent on each call. restored() files the history under this id and Page opens
// the chat with it, so the id must stay fixed for the two to meet.
ChatBackend mira()
{
    Agent agent;
    agent.id = QStringLiteral("g-scrolling");
    agent.name = QStringLiteral("Mira");
    return ChatBackend::agent(agent);
}

QList<ChatMessage> conversation()
{
    static const QStringList questions = {
        QStringLiteral("Which suppliers were late last month?"),
        QStringLiteral("Draft a reminder to the two late ones, friendly but firm."),
        QStringLiteral("Summarise the refunds of the week."),
    };
    static const QStringList answers = {
        QStringLiteral("Two were late: **Nordhafen Paper** by four days and **Lumen Print** by a week. The others "
                       "delivered on time."),
        QStringLiteral("Here is the draft. I kept it short and asked for a firm delivery date."),
        QStringLiteral("Seven refunds, 412 \u20AC in total; three were for damaged parcels from the same courier."),
    };
    // Thirty messages alternate user and assistant, and i / 2 numbers the exchange, so a question
    // and its answer share an index. For i = 8 and i = 9, 8 / 2 and 9 / 2 are both 4, and 4 % 3 =
    // 1 picks the second question and the second answer.
    QList<ChatMessage> messages;
    for (int i = 0; i < 30; ++i) {
        ChatMessage message;
        message.id = i + 1;
        message.role = i % 2 ? QStringLiteral("assistant") : QStringLiteral("user");
        message.content = i % 2 ? answers.at((i / 2) % 3) : questions.at((i / 2) % 3);
        // The minute is padded to two digits and runs from 10 to 39, so it stays within the hour
        // and the times rise with the ids.
        message.createdAt = QStringLiteral("2026-03-02T10:%1:00Z").arg(i + 10, 2, 10, QLatin1Char('0'));
        messages.append(message);
    }
    return messages;
}

// The chat as restored from the history cache: loaded, with older pages on the service.
ChatHistoryCache* restored()
{
    // The caller owns the cache; Page takes it into a unique_ptr.
    auto* cache = new ChatHistoryCache;
    cache->setMessages(mira().id(), conversation());
    cache->setHasMore(mira().id(), true);
    return cache;
}

class Page : public QWidget {
public:
    // environment() reads m_cache while m_chat is being constructed, so the cache must be
    // declared, and therefore initialised, before the chat. The list in turn is built on the
    // finished chat.
    Page() : m_cache(restored()), m_chat(mira(), std::nullopt, environment()), m_list(m_chat, transcriptServices(APIClient::shared()))
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_view = new ChatTranscriptView(m_list, this);
        column->addWidget(m_view);
        // Runs once control is back in the event loop, after the constructor has returned, because
        // the bar's height is read here. Passing the page as context drops the call if the page is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_view->verticalScrollBar()->setValue(0);
            InteractiveTickBar* bar = m_view->tickBar()->bar();
            const QPointF at(12, bar->height() * 0.3);
            // A move with no button held, which is a hover and not a drag. It lands 30% of the way
            // down the bar, so at a height of 600 that is y = 180. sendEvent delivers it before
            // returning, so the event can live on the stack.
            QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &move);
        });
    }
    // The view shows m_list, a member, and members are destroyed before the QWidget base deletes
    // its children. Deleting the view here makes it go first.
    ~Page() override { delete m_view; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }

private:
    ChatViewModel::Services environment() const
    {
        ChatViewModel::Services env = chatServices(APIClient::shared());
        env.cache = m_cache.get();
        return env;
    }

    std::unique_ptr<ChatHistoryCache> m_cache;
    ChatViewModel m_chat;
    MessageListModel m_list;
    ChatTranscriptView* m_view = nullptr;
};

const Gallery::Registration transcriptScrolling{QStringLiteral("transcript-scrolling"), {820, 760},
                                                [] { return new Page; }, 400};

} // namespace
