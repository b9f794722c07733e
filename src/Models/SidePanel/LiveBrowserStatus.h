#pragma once

#include <QString>

struct LiveBrowserSelection;

// The status pill of a live cloud-browser view (the side panel's and the chat card's): its
// text and the colour it is drawn in, for the dot, the text and the capsule alike.
struct LiveBrowserStatus {
    // faint: Theme.textFaint; live: Theme.green; signIn: Theme.warning.
    enum class Tone { faint, live, signIn };

    QString text;
    Tone tone = Tone::live;

    // The side panel's: "ENDED" once ended (a hand-over too), else "SIGN IN" for a hand-over,
    // else "LIVE".
    static LiveBrowserStatus ofPanel(bool ended, bool isHandoff);

    bool operator==(const LiveBrowserStatus&) const = default;
};

// The side panel's header line: the selection's title when not empty, else the employee's
// name + " is working in the browser" when not empty, else "Employee is working in the browser".
QString liveBrowserAgentLabel(const LiveBrowserSelection& selection);
