#pragma once

#include "ViewModels/Navigation/DirectoryNavigation.h"
#include "Views/Navigation/DetailScreenContext.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The screens the main window shows beside the sidebar, one entry for each kind the
// directory can ask for. Each feature contributes its own entries (see `shared`), so the main
// window does not change when a screen is added; the main window's list of features
// (Views/Shell/DetailScreens) hands every entry over.
class DetailScreenRegistry {
public:
    using Kind = DirectoryNavigation::DetailScreen;

    struct Entry {
        Kind kind;
        // What the screen shows, from the directory's navigation: the screen on display stays
        // while its key is the same; an empty key shows no screen.
        std::function<QString(const DirectoryNavigation&)> key;
        // Makes the screen (unparented; the main window adopts it).
        std::function<QWidget*(const DetailScreenContext&)> make;
    };

    void add(Entry entry);
    // The entry for a kind; none for `Kind::None` or a kind nobody contributed.
    const Entry* find(Kind kind) const;

private:
    std::vector<Entry> m_entries;
};
