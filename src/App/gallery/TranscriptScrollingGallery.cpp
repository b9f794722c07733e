// A long employee chat scrolled up from its end: the tick bar along the trailing edge with
// the pointer over it (the wider ticks, the cursor tick and the section's tooltip), and the
// jump-to-latest button at the bottom centre.

#include "Gallery.h"

#include "ViewModels/ChatViewModel.h"
#include "ViewModels/MessageListModel.h"
#include "Views/ChatTranscriptView.h"
#include "Views/InteractiveTickBar.h"
#include "Views/Theme.h"
#include "Views/TickScrollBarOverlay.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

ChatBackend mira()
{
    Agent agent;
    agent.id = QStringLiteral("g-scrolling");
    agent.name = QStringLiteral("Mira");
    return ChatBackend::agent(agent);
}

class Page : public QWidget {
public:
    Page() : m_chat(mira(), std::nullopt), m_list(m_chat)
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
            QStringLiteral("Seven refunds, 412 € in total; three were for damaged parcels from the same courier."),
        };
        for (int i = 0; i < 18; ++i) {
            ChatMessage message;
            message.id = i + 1;
            message.role = i % 2 ? QStringLiteral("assistant") : QStringLiteral("user");
            message.content = i % 2 ? answers.at((i / 2) % 3) : questions.at((i / 2) % 3);
            message.createdAt = QStringLiteral("2026-03-02T10:%1:00Z").arg(i, 2, 10, QLatin1Char('0'));
            m_chat.ingest(message);
        }
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_view = new ChatTranscriptView(m_list, this);
        column->addWidget(m_view);
        QTimer::singleShot(0, this, [this] {
            m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum() / 2);
            InteractiveTickBar* bar = m_view->tickBar()->bar();
            const QPointF at(12, bar->height() * 0.3);
            QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &move);
        });
    }
    ~Page() override { delete m_view; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }

private:
    ChatViewModel m_chat;
    MessageListModel m_list;
    ChatTranscriptView* m_view = nullptr;
};

const Gallery::Registration transcriptScrolling{QStringLiteral("transcript-scrolling"), {820, 760},
                                                [] { return new Page; }, 400};

} // namespace
