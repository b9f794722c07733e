#include "SoleRequest.h"

#include <QJsonDocument>

QString soleRequestMismatch(const LocalServer& server, const QString& method, const QString& target,
                            const QByteArray& body)
{
    const auto all = server.requests();
    if (all.size() != 1)
        return QStringLiteral("%1 requests instead of one").arg(all.size());
    const RecordedRequest& sent = all.front();
    const QString sentMethod = QString::fromStdString(sent.method);
    const QString sentTarget = QString::fromStdString(sent.target);
    if (sentMethod != method || sentTarget != target)
        return QStringLiteral("%1 %2 instead of %3 %4").arg(sentMethod, sentTarget, method, target);
    const QByteArray sentBody = QByteArray::fromStdString(sent.body);
    if (body.isEmpty())
        return sentBody.isEmpty() ? QString() : QStringLiteral("a body where none was expected: ") + QString::fromUtf8(sentBody);
    if (QJsonDocument::fromJson(sentBody) != QJsonDocument::fromJson(body) || QJsonDocument::fromJson(body).isNull())
        return QStringLiteral("the body %1 instead of %2").arg(QString::fromUtf8(sentBody), QString::fromUtf8(body));
    return {};
}
