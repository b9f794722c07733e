#pragma once

#include <QObject>
#include <QString>

// Announces that a stored preference changed, by its key, whichever handle wrote it.
// Main thread only.
class PreferenceNotifier : public QObject {
    Q_OBJECT
public:
    static PreferenceNotifier& shared();

Q_SIGNALS:
    void changed(const QString& key);

private:
    PreferenceNotifier() = default;
};
