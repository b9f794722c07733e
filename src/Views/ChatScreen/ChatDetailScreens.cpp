/*
 * Registers how the conversation screen and the new-chat screen are identified and built. Each
 * entry pairs a function that derives a key from the navigation state with one that creates the
 * widget from a context. The conversation entry also connects the new view to the sign-out
 * callback and the side panel, then hands it the header's panel makers if a factory was given.
 */
#include "Views/ChatScreen/ChatDetailScreens.h"

#include "Views/ChatScreen/ChatView.h"
#include "Views/ChatScreen/NewChatComposeView.h"
#include "Views/Navigation/DetailScreenRegistry.h"

// The factory is captured by value, because the registered function runs after this call has
// returned.
void addChatDetailScreens(DetailScreenRegistry& registry, ChatMemoryPanels memoryPanels)
{
    using Kind = DetailScreenRegistry::Kind;
    registry.add({Kind::Conversation,
                  [](const DirectoryNavigation& navigation) {
                      // No backend gives an empty key; otherwise the key changes with the
                      // backend's id.
                      const auto backend = navigation.detailBackend();
                      return backend ? QStringLiteral("chat:") + backend->id() : QString();
                  },
                  [memoryPanels](const DetailScreenContext& context) -> QWidget* {
                      // The backend is dereferenced unchecked, so this may run only while the
                      // navigation has one.
                      auto* chat = new ChatView(*context.navigation.detailBackend(),
                                                context.consumePendingMessage,
                                                context.chatModels);
                      chat->chat().setOnUnauthorized(context.signOutLater);
                      chat->setSidePanel(&context.sidePanel);
                      if (memoryPanels) {
                          ChatMemoryPanelMakers makers = memoryPanels(context, chat->screen());
                          chat->setMemoryPanelMaker(std::move(makers.employee));
                          chat->setTeamMemoryPanelMaker(std::move(makers.team));
                          chat->setCalendarPanelMaker(std::move(makers.calendar));
                          chat->setMetricsPanelMaker(std::move(makers.metrics));
                          chat->setPhonePanelMaker(std::move(makers.phone));
                          chat->setEmailPanelMaker(std::move(makers.email));
                          chat->setServicesPanelMaker(std::move(makers.services));
                          chat->setContactsPanelMaker(std::move(makers.contacts));
                      }
                      return chat;
                  }});
    registry.add({Kind::NewChat, [](const DirectoryNavigation&) { return QStringLiteral("new-chat"); },
                  [](const DetailScreenContext& context) -> QWidget* {
                      return new NewChatComposeView(context.navigation, context.session);
                  }});
}
