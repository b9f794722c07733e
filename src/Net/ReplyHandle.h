#pragma once

#include <QNetworkReply>

#include <memory>

// Owns a network reply and deletes it from the event loop: a reply may still be inside
// one of its own signals when the coroutine that owns it ends.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const
    {
        if (reply)
            reply->deleteLater();
    }
};
using ReplyHandle = std::unique_ptr<QNetworkReply, ReplyDeleter>;
