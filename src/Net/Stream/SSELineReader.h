#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// Cuts the bytes of an event-stream body into lines at CR LF, LF or CR, also when a
// terminator is split between two reads. Lines are decoded as UTF-8 (an invalid
// sequence becomes U+FFFD); terminators are removed; empty lines are kept.
class SSELineReader {
public:
    // The lines completed by these bytes.
    QStringList feed(QByteArrayView bytes);
    // When the body ends: the last line if it had no terminator.
    std::optional<QString> finish();
    // Bytes of the line not finished yet.
    qsizetype pendingSize() const { return m_pending.size(); }

private:
    QByteArray m_pending;
    bool m_afterCR = false; // a LF right after a CR belongs to it
};
