// The mailbox and the inbound e-mail card read outside input: a mailbox page as the service's
// replies are read (any body decodes or fails as a decoding error, only a body that is not an
// object fails, and every listed message has its derived texts), and the same bytes as the text
// of a chat message of the kind "email_inbound" (the card's data is made without a failure, its
// link is always http or https with a host, its code never empty, its subject never empty, and
// no body holds a run of three line feeds).
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Cards/InboundEmailDisplay.h"
#include "Models/Mail/AgentEmailPage.h"

using FuzzInput::require;

namespace {

void readPage(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return;
    const std::optional<AgentEmailPage> page = FuzzJson::decoded<AgentEmailPage>(*parsed);
    require(page.has_value() == parsed->isObject());
    if (!page)
        return;
    for (const AgentEmailMessage& m : page->items) {
        require(!m.displaySubject().isEmpty());
        require(!m.counterparty().isEmpty());
        (void)m.copyText();
        for (const AgentEmailMessage::Attachment& a : m.attachments) {
            (void)a.identity();
            (void)a.displayName();
            if (const std::optional<QUrl> url = a.address())
                require(url->scheme() == QLatin1String("http") || url->scheme() == QLatin1String("https"));
        }
    }
}

void readMessage(const QString& text)
{
    ChatMessage message;
    message.content = text;
    message.metadata.raw.insert(QStringLiteral("kind"), JSONValue(QStringLiteral("email_inbound")));
    const std::optional<InboundEmailDisplay> email = InboundEmailDisplay::of(message);
    require(email.has_value());
    require(!email->subject.isEmpty());
    require(!email->verificationCode || !email->verificationCode->isEmpty());
    if (email->verificationURL) {
        const QString scheme = email->verificationURL->scheme().toLower();
        require(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
        require(!email->verificationURL->host().isEmpty());
    }
    require(!email->body.contains(QStringLiteral("\n\n\n")));
    require(email->body == email->body.trimmed());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readPage(data, size);
    const QString text = FuzzInput::text(data, size);
    if (FuzzInput::comparable(text))
        readMessage(text);
    return 0;
}
