// The e-mails a chat whose employee record sets "chat_mail": true has received, as the
// service puts them into the conversation: the metadata's kind "email_inbound" with the sender
// and the subject, and a text that opens with the summary of codes and verification links
// above the mail's own header lines. One with a code and a link, one with a code only, one
// whose "From:" line stands deep in a forwarded text, one without a body and one sent in parts.
// The verification link opens a page of the stand-in on its usual port.

#include "StandInChatStore.h"

#include <QStringList>

namespace {

const QString verifyLink = QStringLiteral("http://127.0.0.1:8787/web/first.html?confirm=mb-7Q2K");

QString lines(const QStringList& text)
{
    return text.join(QStringLiteral("\r\n"));
}

QJsonObject inbound(const QString& sender, const QString& subject)
{
    return {{QStringLiteral("kind"), QStringLiteral("email_inbound")},
            {QStringLiteral("sender_email"), sender},
            {QStringLiteral("subject"), subject}};
}

} // namespace

void StandInChatStore::seedMail(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    const auto add = [&](const QString& content, const QJsonObject& metadata) {
        messages.push_back(message(chat, QStringLiteral("assistant"), content, metadata));
    };
    add(lines({QStringLiteral("- code(s): 482913"), QStringLiteral("- confirm / verify link(s):"), verifyLink,
               QStringLiteral("To finish: open the link or enter the code."),
               QStringLiteral("From: Ledgerly <no-reply@ledgerly.example>"),
               QStringLiteral("Subject: Confirm your Ledgerly account"), QString(), QStringLiteral("Hi Ada,"), QString(),
               QStringLiteral("Confirm your e-mail address to finish setting up the help-desk inbox for Lindqvist Ceramics:"),
               QStringLiteral("[") + verifyLink + QStringLiteral("]"), QString(), QString(), QString(),
               QStringLiteral("The code 482913 works for 30 minutes. Questions? See [https://help.ledgerly.example/start]."),
               QString(), QStringLiteral("The Ledgerly team")}),
        inbound(QStringLiteral("Ledgerly <no-reply@ledgerly.example>"), QStringLiteral("Confirm your Ledgerly account")));
    add(lines({QStringLiteral("- code(s): 7710-3384"), QStringLiteral("From: Nordbank <security@nordbank.example>"),
               QStringLiteral("Subject: Your sign-in code"), QString(),
               QStringLiteral("Use this code to sign in to the business bank: 7710-3384."),
               QStringLiteral("If you did not try to sign in, call us straight away.")}),
        inbound(QStringLiteral("security@nordbank.example"), QStringLiteral("Your sign-in code")));
    // No metadata sender or subject: both come from the forwarded header.
    add(lines({QStringLiteral("Maya forwarded this supplier invoice."), QStringLiteral("- code(s): INV-2291"),
               QStringLiteral("---------- Forwarded message ----------"),
               QStringLiteral("From: Kiln & Clay AB <billing@kilnclay.example>"),
               QStringLiteral("Subject: Invoice INV-2291, due 15 April"), QString(),
               QStringLiteral("Please find invoice INV-2291 attached: 48 kg stoneware clay, SEK 6,240 incl. VAT."),
               QStringLiteral("Payment to bankgiro 5051-6870 within 30 days.")}),
        {{QStringLiteral("kind"), QStringLiteral("email_inbound")}});
    add(lines({QStringLiteral("From: Postnord <noreply@postnord.example>"),
               QStringLiteral("Subject: Parcel 00370 7312 delivered"), QString(), QString()}),
        inbound(QStringLiteral("noreply@postnord.example"), QStringLiteral("Parcel 00370 7312 delivered")));
    const QStringList parts{lines({QStringLiteral("From: Fortnox <info@fortnox.example>"),
                                   QStringLiteral("Subject: VAT return reminder"), QString(),
                                   QStringLiteral("The VAT return for March is due on 12 May.")}),
                            QStringLiteral("Reply to this e-mail if you need an extension.")};
    QJsonObject partsMeta = inbound(QStringLiteral("info@fortnox.example"), QStringLiteral("VAT return reminder"));
    partsMeta.insert(QStringLiteral("msg_parts"), QJsonArray::fromStringList(parts));
    add(parts.join(QStringLiteral("\n\n")), partsMeta);
}
