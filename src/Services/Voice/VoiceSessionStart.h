#pragma once

#include <QString>

// What opening a live voice session gives the call: its identifier, its length cap in
// seconds, and the service's reply text byte for byte (the call page reads members of it
// that the app does not know).
struct VoiceSessionStart {
    QString callId;
    qint64 maxSecs = 0;
    QString raw;
};
