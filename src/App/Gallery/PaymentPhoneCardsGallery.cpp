// The payment setup card and the phone hand-over card in their states: a fresh prompt,
// a Lemon Squeezy form with a missing field, a connected account; a number asked for, a
// code with its countdown and a refused answer, a date of birth, and the two endings; and
// the file-type filter row.

#include "Gallery.h"
#include "GalleryClock.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Artifacts/ArtifactTypeChips.h"
#include "Views/Cards/PaymentSetupCardView.h"
#include "Views/Cards/PhoneVerifyCardView.h"
#include "Views/Widgets/Theme.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Lays out three pages, each a column of captions with cards or chip rows under them. A state is
// reached either by handing a card prepared data or by driving its state object before the card is
// built, with a local coroutine standing where the network call would be. column prepares each
// page, handOver and phoneCard build the phone cards, and the registrations at the end take the
// page functions as factories.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFonts::inter(12, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::textSecondary.current().name()));
    return label;
}

// Installs the layout by passing the page as its parent, and returns the same page so the call can
// wrap a new widget. Callers fetch the layout back through page->layout().
QWidget* column(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(10);
    return page;
}

QWidget* paymentPage()
{
    QWidget* page = column(new QWidget);
    // The cast is unchecked and holds because column installs a QVBoxLayout; another layout type
    // there would break all three pages.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    const PaymentSetupPrompt both;

    layout->addWidget(caption(QStringLiteral("Asked to connect payments")));
    layout->addWidget(new PaymentSetupCardView(both, nullptr, {}, {}));

    layout->addWidget(caption(QStringLiteral("Lemon Squeezy, a required field missing")));
    // Filled and submitted before the view exists, so the card is built over a form that already
    // has its provider, its values and the result of the submit.
    auto typed = std::make_shared<PaymentSetupCardState>();
    typed->pick(PaymentProvider::lemonsqueezy);
    typed->setValue(QStringLiteral("api_key"), QStringLiteral("eyW7rAMaXzWKI8RhXANnsBtiOa"));
    typed->setValue(QStringLiteral("store_id"), QStringLiteral("48213"));
    // The sender touches no network: if it is called, it returns a default CardOutcome.
    typed->submit(both, [](PaymentProvider, QMap<QString, QString>) -> QCoro::Task<CardOutcome> { co_return {}; }, {});
    layout->addWidget(new PaymentSetupCardView(both, typed, {}, {}));

    layout->addWidget(caption(QStringLiteral("Connected")));
    PaymentSetupPrompt connected;
    connected.connectedProvider = PaymentProvider::lemonsqueezy;
    connected.suggestedProvider = PaymentProvider::lemonsqueezy;
    layout->addWidget(new PaymentSetupCardView(connected, nullptr, {}, {}));
    // Takes up the spare height, so the cards stay packed at the top instead of spreading over the
    // page.
    layout->addStretch(1);
    return page;
}

// Stage and state vary independently: the code stage appears below both as "code_sent" and as
// "verified".
PhoneVerifyCard handOver(PhoneVerifyCard::Stage stage, const QString& state = QStringLiteral("waiting"))
{
    PhoneVerifyCard card;
    card.hostname = QStringLiteral("portal.northfold.example");
    card.stage = stage;
    card.state = state;
    return card;
}

// Takes the card by value and moves that copy into the inputs, so a caller can go on using its own
// card, as phonePage does with code. Without a state, the view is given a null pointer.
QWidget* phoneCard(PhoneVerifyCard card, std::shared_ptr<PhoneVerifyCardState> state = nullptr)
{
    PhoneVerifyCardView::Inputs in;
    in.card = std::move(card);
    in.state = std::move(state);
    return new PhoneVerifyCardView(std::move(in));
}

QWidget* phonePage()
{
    QWidget* page = column(new QWidget);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());

    layout->addWidget(caption(QStringLiteral("A number asked for")));
    layout->addWidget(phoneCard(handOver(PhoneVerifyCard::Stage::phone)));

    layout->addWidget(caption(QStringLiteral("The texted code, after a refused one")));
    PhoneVerifyCard code = handOver(PhoneVerifyCard::Stage::code, QStringLiteral("code_sent"));
    code.maskedPhone = QStringLiteral("+44 \u2022\u2022\u2022 23");
    // Counted from the gallery's clock when the page is built, so 250 seconds leave 4 minutes 10
    // seconds at that moment.
    code.codeExpiresAt = GalleryClock::now().addSecs(250).toString(Qt::ISODate);
    code.attemptsLeft = 2;
    auto refused = std::make_shared<PhoneVerifyCardState>();
    refused->setValue(QStringLiteral("12345"));
    // Has no co_await, so once run it finishes with the failure straight away.
    refused->send(code, [](QString, QString) -> QCoro::Task<CardOutcome> {
        co_return CardOutcome::failure(QStringLiteral("Enter the digits from the SMS."));
    }, {});
    layout->addWidget(phoneCard(code, refused));

    layout->addWidget(caption(QStringLiteral("An expired code")));
    // A copy keeps the host, the masked number and the "code_sent" state; just the expiry, now 30
    // seconds in the past, and the attempts change. The refused state is not passed, so its error
    // text stays with the card above.
    PhoneVerifyCard expired = code;
    expired.codeExpiresAt = GalleryClock::now().addSecs(-30).toString(Qt::ISODate);
    expired.attemptsLeft = 1;
    layout->addWidget(phoneCard(expired));

    layout->addWidget(caption(QStringLiteral("A date of birth asked for")));
    layout->addWidget(phoneCard(handOver(PhoneVerifyCard::Stage::birthDate)));

    layout->addWidget(caption(QStringLiteral("Confirmed, and refused")));
    layout->addWidget(phoneCard(handOver(PhoneVerifyCard::Stage::code, QStringLiteral("verified"))));
    layout->addWidget(phoneCard(handOver(PhoneVerifyCard::Stage::phone, QStringLiteral("failed"))));
    layout->addStretch(1);
    return page;
}

QWidget* chipsPage()
{
    QWidget* page = column(new QWidget);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(caption(QStringLiteral("Every type present, no filter")));
    const QStringList all{QStringLiteral("site"),  QStringLiteral("pdf"),   QStringLiteral("sheet"), QStringLiteral("document"),
                          QStringLiteral("image"), QStringLiteral("video"), QStringLiteral("file")};
    layout->addWidget(new ArtifactTypeChips(all, QString(), {}));
    layout->addWidget(caption(QStringLiteral("Filtered to PDF")));
    // The filter is one of the types offered, given by the same key as in the list.
    layout->addWidget(new ArtifactTypeChips({QStringLiteral("pdf"), QStringLiteral("image")}, QStringLiteral("pdf"), {}));
    layout->addWidget(caption(QStringLiteral("A single type: no row")));
    // The widget is still created and added; showing no row for a single type is left to
    // ArtifactTypeChips.
    layout->addWidget(new ArtifactTypeChips({QStringLiteral("image")}, QString(), {}));
    layout->addStretch(1);
    return page;
}

const Gallery::Registration payment{"payment-setup-card", {640, 1020}, paymentPage};
// The height has to hold the whole column, here five captions and six cards, so adding a card
// means raising it.
const Gallery::Registration phone{"phone-verify-card", {640, 1180}, phonePage};
const Gallery::Registration chips{"artifact-type-chips", {420, 260}, chipsPage};

} // namespace
