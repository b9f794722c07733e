// The chat composer: empty, with a typed message, while an employee replies (stop
// button) and in a team chat while a reply is pending (send button stays).

#include "Gallery.h"

#include "App/Shell/ChatWiring.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/ChatBackend.h"
#include "Models/Chat/ChatMessage.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Shows four composers below each other, each with a chat model of its own, and registers the
// page. A chat is first brought into its state through its model, by setting the input or
// ingesting a question, and a caption and composer are then added for it. The composer takes its
// tools and voice input from a screen model made for the same chat.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFonts::inter(12, QFont::DemiBold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Theme::textSecondary.current());
    label->setPalette(p);
    return label;
}

// The id varies between chats while the name stays the same, so the composers differ by state and
// not by employee.
ChatBackend employee(const QString& id)
{
    Agent agent;
    agent.id = id;
    agent.name = QStringLiteral("Mira");
    return ChatBackend::agent(agent);
}

// A user message without an answer yet: the chat counts as replying.
ChatMessage pendingQuestion()
{
    ChatMessage message;
    message.id = 1;
    message.role = QStringLiteral("user");
    message.content = QStringLiteral("Summarise last week's orders.");
    return message;
}

class Page : public QWidget {
public:
    Page()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(32, 24, 32, 24);
        column->setSpacing(10);
        const auto add = [&](const QString& title, ChatViewModel* chat) {
            column->addWidget(caption(title));
            // The screen model is a child of its chat, and the chat a child of the page, so both
            // outlive this lambda and remain there for the composer that uses them.
            auto* screen = new ChatScreenModel(*chat, chatScreenServices(APIClient::shared()), chat);
            column->addWidget(new ChatComposerView(*chat, screen->tools(), screen->makeVoiceInput()));
        };
        add(QStringLiteral("Empty"), new ChatViewModel(employee(QStringLiteral("g-empty")), std::nullopt, chatServices(APIClient::shared()), this));
        auto* typed = new ChatViewModel(employee(QStringLiteral("g-typed")), std::nullopt, chatServices(APIClient::shared()), this);
        typed->setInput(QStringLiteral("Draft a reply to the supplier and ask for the invoice in PDF."));
        add(QStringLiteral("Typed"), typed);
        auto* replying = new ChatViewModel(employee(QStringLiteral("g-replying")), std::nullopt, chatServices(APIClient::shared()), this);
        // Nothing in this page adds an answer, so the question stays the last message and the chat
        // remains in its replying state.
        replying->ingest(pendingQuestion());
        add(QStringLiteral("Employee replying"), replying);
        // Gets the same unanswered question as the employee above, so the difference between the
        // two composers comes from the team backend and the typed text.
        auto* team = new ChatViewModel(ChatBackend::team(QStringLiteral("g-growth"), QStringLiteral("Growth"), std::nullopt),
                                       std::nullopt, chatServices(APIClient::shared()), this);
        team->ingest(pendingQuestion());
        // Text is entered after the question went in, as a follow-up typed while the reply is
        // still due.
        team->setInput(QStringLiteral("And the refunds too."));
        add(QStringLiteral("Team replying"), team);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

const Gallery::Registration chatComposer{QStringLiteral("chat-composer"), {760, 720}, [] { return new Page; }};

} // namespace
