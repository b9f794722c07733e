#include "RecordingListener.h"

#include <QTcpSocket>

#include <algorithm>
#include <memory>

RecordingListener::RecordingListener(QByteArray reply, QObject* parent) : QObject(parent), m_reply(std::move(reply))
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            const qsizetype opening = m_openings.size();
            m_openings.append(QByteArray());
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received, opening] {
                const QByteArray chunk = socket->readAll();
                received->append(chunk);
                QByteArray& first = m_openings[opening];
                first.append(chunk.left(std::max<qsizetype>(0, 16 * 1024 - first.size())));
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                m_heads.append(received->left(end));
                received->clear();
                socket->write(m_reply);
                socket->disconnectFromHost();
            });
        }
    });
}

QUrl RecordingListener::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

QList<QByteArray> RecordingListener::requestLines() const
{
    QList<QByteArray> lines;
    for (const QByteArray& head : m_heads)
        lines.append(head.left(head.indexOf("\r\n")));
    return lines;
}
