// The chat screen of an employee and of a team (and with both banners), holding the seeded conversations of the
// stand-in service, which runs inside the gallery's process on a loopback port and is
// signed in as its first seeded account.

#include "Gallery.h"

#include "GalleryStandIn.h"

#include "App/Shell/ChatWiring.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/ChatBackend.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "Views/ChatScreen/ChatView.h"

#include <QJsonArray>
#include <QTimer>
#include <QJsonObject>

namespace {

ChatView* chatScreen(const ChatBackend& backend)
{
    return new ChatView(backend, {}, chatStoreServices(GalleryStandIn::client()));
}

ChatBackend seededEmployee(const QString& name)
{
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray()) {
        const QJsonObject record = value.toObject();
        if (record.value(QLatin1String("name")).toString() == name)
            return ChatBackend::agent(Agent::fromJson(record));
    }
    return ChatBackend::agent(Agent{});
}

const Gallery::Registration employeeChat{QStringLiteral("chat-screen-employee"), {1100, 780},
                                         [] { return chatScreen(seededEmployee(QStringLiteral("Ada"))); }, 1500};

const Gallery::Registration teamChat{
    QStringLiteral("chat-screen-team"), {1100, 780},
    [] { return chatScreen(ChatBackend::team(QStringLiteral("growth"), QStringLiteral("Growth"), std::nullopt)); },
    1500};

// Both banners over the conversation, set once the chat has settled.
const Gallery::Registration banners{QStringLiteral("chat-screen-banners"), {1100, 780}, [] {
                                        ChatView* view = chatScreen(seededEmployee(QStringLiteral("Milo")));
                                        QTimer::singleShot(1200, view, [view] {
                                            view->chat().setIsReconnecting(true);
                                            view->chat().setError(QStringLiteral("Could not send the message."));
                                        });
                                        return view;
                                    },
                                    1500};

// An employee with a live cloud-browser session (the stand-in's browsing employee): the Live
// pill beside the Browser pill once the chat has started and looked.
const Gallery::Registration liveSession{QStringLiteral("chat-screen-live"), {1100, 780},
                                        [] { return chatScreen(seededEmployee(QStringLiteral("vera-content"))); },
                                        1500};

} // namespace
