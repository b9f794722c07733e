// The voice call window in its faces: connecting, listening at 01:05, the employee
// speaking, and a failed call with its error.

#include "Gallery.h"

#include "App/Shell/VoiceWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Voice/VoiceCallModel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Voice/VoiceCallView.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <memory>

namespace {

// Text that does not parse as a JSON object gives an empty map, not an error.
QVariantMap message(const char* json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

class Page : public QWidget {
public:
    Page()
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(24);
        // Builds one independent call and its view: the messages are replayed first, then the
        // clock is set.
        const auto add = [&](std::initializer_list<const char*> messages, qint64 atMs = 0) {
            // The call's clock stands at `atMs` after its "active".
            auto now = std::make_shared<qint64>(0);
            // The clock function holds its own share of the number, so it stays readable after
            // this lambda returns.
            auto* call = new VoiceCallModel(QStringLiteral("agent-ada"),
                                            voiceCallServices(APIClient::shared(), VoiceCallModel::Clock{
                                                std::chrono::milliseconds(1), [now] { return *now; }}));
            // The messages arrive while the clock reads 0, and only then does it jump. Moving it
            // earlier would put "active" at atMs and leave no elapsed time. With 65'400 the call
            // has run 65 seconds, shown as 01:05.
            for (const char* json : messages)
                call->handle(message(json));
            *now = atMs;
            auto* view = new VoiceCallView(QStringLiteral("Ada Fischer"), std::nullopt, call, this);
            view->setPreview(true);
            // Makes the view an ordinary child in the row instead of a window of its own.
            view->setWindowFlags(Qt::Widget);
            row->addWidget(view);
        };
        // No messages at all leaves the model in its starting state, the connecting face.
        add({});
        add({R"({"type":"active"})"}, 65'400);
        add({R"({"type":"active"})", R"({"type":"mode","mode":"speaking"})"}, 8'000);
        add({R"({"type":"error","message":"Microphone access denied"})"});
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::borderSoft.on(this)); }
};

const Gallery::Registration voiceCall{QStringLiteral("voice-call"), {1480, 488}, [] { return new Page; }};

} // namespace
