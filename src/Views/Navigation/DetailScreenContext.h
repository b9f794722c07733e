#pragma once

#include <QString>

#include <functional>
#include <optional>

class ChatModelStore;
class DirectoryNavigation;
class ProjectModelStore;
class SessionViewModel;
class SidePanelModel;

// What the main window lends a detail screen it makes.
struct DetailScreenContext {
    // What the directory shows and opens; the directory itself through it.
    DirectoryNavigation& navigation;
    SessionViewModel& session;
    ChatModelStore& chatModels;
    ProjectModelStore& projectModels;
    SidePanelModel& sidePanel;
    // The message typed on the start screen that a new chat sends first, once.
    std::function<std::optional<QString>()> consumePendingMessage;
    // Signs out on the next turn of the event loop (a chat the service no longer admits).
    std::function<void()> signOutLater;
    // Opens the app's settings window, or brings it to the front.
    std::function<void()> openSettings;
};
