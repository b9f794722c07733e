// The inbound e-mail card in a chat: a code and a verification link, a code alone, a mail
// without a body, and the copy acknowledged ("Copied").

#include "Gallery.h"

#include "Models/Cards/InboundEmailDisplay.h"
#include "Views/Cards/InboundEmailCardView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {

// Feeds hand-written messages through the same steps as a chat: metadata is decoded, the message
// is read as an inbound e-mail, and the card is built from the two. The page function stacks three
// such cards under captions. Clicks on links and delayed work are replaced by functions that do
// nothing, so a card stays in the state it was put in.
ChatMessage inbound(qint64 id, const QString& content, const QJsonObject& metadata)
{
    ChatMessage m;
    m.id = id;
    m.role = QStringLiteral("assistant");
    m.content = content;
    m.metadata = MessageMetadata::fromJson(metadata);
    return m;
}

QWidget* card(const ChatMessage& message, bool copied = false)
{
    InboundEmailCardView::Inputs in;
    in.message = message;
    // The optional is dereferenced unchecked, so the message has to be one that
    // InboundEmailDisplay recognises. All three samples carry the kind "email_inbound" in their
    // metadata; keep that in a new one.
    in.email = *InboundEmailDisplay::of(message);
    in.metaLabel = QStringLiteral("09:42");
    in.onOpenURL = [](const QUrl&) {};
    // The acknowledgement stays for the picture.
    in.delay = [](std::chrono::milliseconds, std::function<void()>) {};
    auto* view = new InboundEmailCardView(std::move(in));
    // The copy is made after the view has taken over the inputs, so the delay it uses is the stub
    // above. That stub drops the function it is given, and whatever was to follow the copy does
    // not run.
    if (copied)
        view->copyEmail();
    return view;
}

QWidget* caption(const QString& text)
{
    return new ThemedLabel(text, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary);
}

QJsonObject kind(const QString& sender, const QString& subject)
{
    return {{QStringLiteral("kind"), QStringLiteral("email_inbound")},
            {QStringLiteral("sender_email"), sender},
            {QStringLiteral("subject"), subject}};
}

QWidget* cardsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(10);
    // One string goes into the text twice, in the list of links at the top and in brackets in the
    // body, so both places hold exactly the same address.
    const QString link = QStringLiteral("https://app.ledgerly.example/confirm?token=mb-7Q2K");
    layout->addWidget(caption(QStringLiteral("Code and verification link")));
    layout->addWidget(card(inbound(
        1, QStringLiteral("- code(s): 482913\n- confirm / verify link(s):\n") + link
               + QStringLiteral("\nFrom: Ledgerly <no-reply@ledgerly.example>\nSubject: Confirm your Ledgerly account\n\n"
                                "Hi Milo,\n\nConfirm your e-mail address to finish setting up **bookkeeping**:\n[")
               + link + QStringLiteral("]\n\nQuestions? See [https://help.ledgerly.example/start]."),
        kind(QStringLiteral("Ledgerly <no-reply@ledgerly.example>"), QStringLiteral("Confirm your Ledgerly account")))));
    layout->addWidget(caption(QStringLiteral("Code only")));
    // Here the metadata holds the kind and nothing else; sender and subject appear only in the
    // "From:" and "Subject:" lines of the text.
    layout->addWidget(card(inbound(2,
                                   QStringLiteral("- code(s): 7710-3384\nFrom: security@nordbank.example\nSubject: Your "
                                                  "sign-in code\n\nUse this code to sign in to the business bank."),
                                   {{QStringLiteral("kind"), QStringLiteral("email_inbound")}})));
    layout->addWidget(caption(QStringLiteral("No body, copied")));
    // The text stops after the subject line. In the other two samples an empty line and the body
    // follow there.
    layout->addWidget(card(inbound(3, QStringLiteral("From: noreply@postnord.example\nSubject: Parcel 00370 7312 delivered"),
                                   kind(QStringLiteral("noreply@postnord.example"),
                                        QStringLiteral("Parcel 00370 7312 delivered"))),
                           true));
    layout->addStretch(1);
    return page;
}

const Gallery::Registration cards{QStringLiteral("inbound-email-cards"), {820, 1000}, [] { return cardsPage(); }, 400};

} // namespace
