#pragma once

#include "ViewModels/Web/CallWebModel.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class VoiceCallModel;

// The link between a voice call and its call page. The page reaches it as the web
// channel's object "voice": it posts its messages to `post`, and listens to `pageStart`
// (its window.__start, with the service's session reply as data) and `pageEnd` (its
// window.__end). The page is started once, when it is ready and the reply is there,
// whichever comes last, and ended once, when the call is hung up; a call that was hung
// up before its page started is never started.
class CallPageBridge : public QObject, public CallWebModel {
    Q_OBJECT
public:
    explicit CallPageBridge(VoiceCallModel& call, QObject* parent = nullptr);

    // The call page's document and the address it runs at (the service's own origin).
    QString pageHtml() const override;
    QUrl pageAddress() const override;
    // Whether an address belongs to the call page's origin (scheme, host and port).
    bool isPageOrigin(const QUrl& address) const override;
    // The bridge itself.
    QObject& channelObject() override { return *this; }

    // One message of the page: "ready" starts the page when it can; the rest go to the call.
    Q_INVOKABLE void post(const QVariantMap& message);

Q_SIGNALS:
    void pageStart(const QVariantMap& session);
    void pageEnd();

private:
    void sync();
    void trySend();

    VoiceCallModel& m_call;
    bool m_ready = false;
    bool m_started = false;
    bool m_ended = false;
};
