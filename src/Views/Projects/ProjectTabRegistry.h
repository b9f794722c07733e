#pragma once

#include "Models/Projects/ProjectTab.h"

#include <functional>
#include <memory>
#include <vector>

class ProjectDetailModel;
class QObject;
class QWidget;

// The tabs of a project's screen, one entry for each tab a feature contributes (the screen's
// own Overview, Tasks and People among them), so the screen does not change when a tab is
// added; the main window's list of features (DetailScreens) hands every entry over. A tab
// nobody contributed shows the screen's stand-in card.
//
// An entry makes the tab's model and the tab's view apart: the screen's model makes the model
// the first time the tab is chosen and keeps it, so the view, made each time the tab is chosen
// and ended when another one is, shows the model as it was left, and what the model started
// runs to its end whatever the owner chooses meanwhile.
class ProjectTabRegistry {
public:
    // Makes the tab's model for the screen's model, which owns it; null for none.
    using MakeModel = std::function<std::unique_ptr<QObject>(ProjectDetailModel& project)>;
    // Makes the tab's view over the screen's model and the tab's model (null when the entry
    // makes none); unparented: the screen adopts it and ends it when another tab is chosen.
    using MakeView = std::function<QWidget*(ProjectDetailModel& project, QObject* model)>;

    struct Entry {
        ProjectTab tab;
        MakeModel model; // may be empty
        MakeView view;
    };

    void add(Entry entry);
    // Every entry of `other`, after these.
    void append(const ProjectTabRegistry& other);
    // The entry for a tab; null when nobody contributed one.
    const Entry* find(ProjectTab tab) const;
    // What the screen's model makes the tabs' models with.
    std::function<std::unique_ptr<QObject>(ProjectTab, ProjectDetailModel&)> modelMaker() const;

private:
    std::vector<Entry> m_entries;
};
