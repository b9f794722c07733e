#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrl>

// A listener on a loopback port of its own that records every connection made to it and
// what each sent, and answers each request head with one fixed reply (a refusal unless
// told otherwise) before closing. It stands for a place nothing may reach (another origin,
// a proxy) and tells whether anything did. Runs on the event loop of the test's thread.
class RecordingListener : public QObject {
public:
    explicit RecordingListener(QByteArray reply = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                               QObject* parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>" followed by `path`.
    QUrl url(const QString& path = {}) const;

    int connections() const { return m_connections; }
    // The first bytes each connection sent (up to 16 KiB), whatever they were.
    const QList<QByteArray>& openings() const { return m_openings; }
    // The heads received so far, one per request, as sent (request line and fields).
    const QList<QByteArray>& heads() const { return m_heads; }
    // The request lines received ("GET http://host/path HTTP/1.1", "CONNECT host:443 HTTP/1.1").
    QList<QByteArray> requestLines() const;

private:
    QTcpServer m_server;
    QByteArray m_reply;
    int m_connections = 0;
    QList<QByteArray> m_heads;
    QList<QByteArray> m_openings;
};
