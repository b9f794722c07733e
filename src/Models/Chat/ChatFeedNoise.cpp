/*
 * Judges a message by its role first, then by the raw metadata it carries. Each failed test
 * returns early and keeps the step in the transcript, so a step is left out only when it passes
 * them all.
 */
#include "Models/Chat/ChatFeedNoise.h"

namespace ChatFeedNoise {

const QSet<QString>& chatDeliveryTools()
{
    static const QSet<QString> tools{QStringLiteral("op_in_app_chat_send_message"), QStringLiteral("in-app-chat"),
                                     QStringLiteral("in_app_chat"), QStringLiteral("reply_in_chat")};
    return tools;
}

bool isRedundantChatDelivery(const ChatMessage& message)
{
    if (message.role != QLatin1String("step"))
        return false;
    const JSONObject& meta = message.metadata.raw;
    QString tool;
    // The first key that yields a text decides, even if a later key would name a delivery tool.
    for (const auto* key : {"tool_id", "tool", "name"}) {
        if (auto s = MessageMetadata::text(meta, QString::fromLatin1(key))) {
            tool = s->toLower();
            break;
        }
    }
    if (!chatDeliveryTools().contains(tool))
        return false;
    static const QSet<QString> failed{QStringLiteral("failed"),    QStringLiteral("error"),
                                      QStringLiteral("errored"),   QStringLiteral("cancelled"),
                                      QStringLiteral("canceled"),  QStringLiteral("timeout")};
    // A missing status reads as empty, which is not in the failed set, so the error text below
    // decides.
    const QString status = MessageMetadata::text(meta, QStringLiteral("status")).value_or(QString()).toLower();
    if (failed.contains(status))
        return false;
    if (auto error = MessageMetadata::text(meta, QStringLiteral("error")))
        return error->isEmpty();
    return true;
}

} // namespace ChatFeedNoise
