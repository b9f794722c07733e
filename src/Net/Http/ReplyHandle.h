#pragma once

#include <QNetworkReply>
#include <QPointer>

#include <utility>

// Owns a network reply and deletes it from the event loop: a reply may still be inside
// one of its own signals when the coroutine that owns it ends. The network manager owns
// its replies too and deletes the ones still running when it goes; the handle sees that
// and turns null instead of pointing at a deleted reply.
class ReplyHandle {
public:
    explicit ReplyHandle(QNetworkReply* reply = nullptr)
        : m_reply(reply)
    {
    }
    ~ReplyHandle()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    ReplyHandle(ReplyHandle&& other) noexcept
        : m_reply(std::exchange(other.m_reply, nullptr))
    {
    }
    ReplyHandle& operator=(ReplyHandle&& other) noexcept
    {
        if (this != &other) {
            if (m_reply)
                m_reply->deleteLater();
            m_reply = std::exchange(other.m_reply, nullptr);
        }
        return *this;
    }
    ReplyHandle(const ReplyHandle&) = delete;
    ReplyHandle& operator=(const ReplyHandle&) = delete;

    QNetworkReply* get() const { return m_reply.data(); }
    QNetworkReply* operator->() const { return m_reply.data(); }
    // False once the reply is gone (its network manager was destroyed).
    explicit operator bool() const { return !m_reply.isNull(); }

private:
    QPointer<QNetworkReply> m_reply;
};
