#pragma once

#include <QObject>
#include <QString>

// Announces that a stored preference changed, by its key, whichever handle wrote it. Lives
// on the application's thread; a change written on another thread is announced there.
class PreferenceNotifier : public QObject {
    Q_OBJECT
public:
    static PreferenceNotifier& shared();

    // Emits `changed` for `key` on the notifier's thread: at once from that thread, from
    // any other once its event loop runs.
    void announce(const QString& key);

Q_SIGNALS:
    void changed(const QString& key);

private:
    PreferenceNotifier() = default;
};
