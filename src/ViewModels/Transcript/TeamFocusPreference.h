#pragma once

#include <QObject>
#include <QString>

// Focus mode of team chats ("replies only"): the stored preference "qx-team-focus-mode",
// false unless set. The composer's tools switch it and team transcripts read it; a switch
// reaches every open transcript at once through `changed`. Main thread only.
class TeamFocusPreference : public QObject {
    Q_OBJECT
public:
    static inline const QString key = QStringLiteral("qx-team-focus-mode");

    static TeamFocusPreference& shared();

    bool isOn() const;
    // Stores the flag at once; `changed` follows only when it differs from the stored one.
    void setOn(bool on);

Q_SIGNALS:
    void changed();

private:
    TeamFocusPreference();
};
