#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <curl/curl.h>

class HTTPStream;
class QSocketNotifier;
class QTimer;

// Drives libcurl transfers from the Qt event loop of the thread it lives on: curl names the
// sockets it waits on and the time-out it needs; a socket notifier per socket and one timer
// hand them back to it. No thread of its own, nothing blocks.
//
// Curl calls back into its transfers only from inside this object's socket and timer
// handling; transfers gather what they receive there and hand it on (to code that may add,
// remove or delete transfers, or this object) only after curl has returned.
class CurlMulti : public QObject {
    Q_OBJECT
public:
    explicit CurlMulti(QObject* parent = nullptr);
    // Transfers still added are removed without a word.
    ~CurlMulti() override;

    // Adds the transfer `easy` of `owner`; false when curl refuses it.
    bool add(CURL* easy, HTTPStream* owner);
    // Removes the transfer; it is neither continued nor reported any more. Safe at any time
    // outside curl's own callbacks, also for a transfer that has finished.
    void remove(CURL* easy);
    // The owner has something to hand on: it is asked to once curl has returned.
    void deliverLater(HTTPStream* owner);
    // Holds back (true) or takes in again (false) the body of a transfer: while held, curl
    // reads nothing more of its connection. Taken in again, what curl held is handed on
    // from the event loop. Outside curl's own callbacks only.
    void setPaused(CURL* easy, bool paused);

private:
    // The notifiers of one socket curl waits on.
    struct Socket {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    static int socketCallback(CURL* easy, curl_socket_t fd, int what, void* self, void* socket);
    static int timerCallback(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t fd, int what);
    void act(curl_socket_t fd, int events);
    void collectFinished();
    void deliver();

    CURLM* m_multi;
    QTimer* m_timer;
    QHash<curl_socket_t, Socket> m_sockets;
    QHash<CURL*, QPointer<HTTPStream>> m_transfers;
    QList<QPointer<HTTPStream>> m_toDeliver;
};
