#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Holds back the refresh of a list that stands hidden inside its parent, as a tab or section
// not shown does, until it shows there again (also while the window is not on screen yet). A
// hidden list's rows share the scroll area of the one that shows and would move it, and
// making rows nobody sees costs what showing them would.
class SyncWhenShown : public QObject {
public:
    // `sync` refreshes `list`; it runs again once the list shows after a refresh was held back.
    SyncWhenShown(QWidget& list, std::function<void()> sync);

    // Whether the refresh waits: true, and remembered, while the list is hidden in its parent.
    bool defer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_list;
    std::function<void()> m_sync;
    bool m_stale = false;
};
