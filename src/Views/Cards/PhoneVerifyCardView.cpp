#include "Views/Cards/PhoneVerifyCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

PhoneVerifyCardView::PhoneVerifyCardView(Inputs inputs, QWidget* parent) : ChatCardFrame(parent), m_in(std::move(inputs))
{
    if (!m_in.state)
        m_in.state = std::make_shared<PhoneVerifyCardState>();
    const PhoneVerifyCard& card = m_in.card;
    const bool open = card.isOpen();
    setShape(11);
    setFill(open ? Theme::infoSurface : Theme::surface);
    setOutline(open ? Theme::infoBorder : Theme::borderSoft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(9);
    const QString symbol = card.state == QLatin1String("verified") ? QStringLiteral("checkmark.seal.fill")
        : card.state == QLatin1String("failed")                    ? QStringLiteral("xmark.circle.fill")
                                                                   : QStringLiteral("iphone.gen3");
    m_icon = new SymbolView(symbol, 14, this);
    m_icon->setColor(card.state == QLatin1String("verified") ? Theme::green
                     : card.state == QLatin1String("failed") ? Theme::textFaint
                                                             : Theme::accent);
    m_icon->setFixedWidth(22);
    header->addWidget(m_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new CardText(card.title(), AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary, this);
    texts->addWidget(m_title);
    m_subtitle = new CardText(card.subtitle(), AppFonts::inter(11.5), Theme::textSecondary, this);
    m_subtitle->setVisible(open);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    column->addLayout(header);
    setAccessibleName(card.title());

    if (!open)
        return;

    m_form = new QWidget(this);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(7);
    m_input = new QLineEdit(m_form);
    m_input->setFont(AppFonts::inter(12.5));
    m_input->setPlaceholderText(PhoneVerifyCard::placeholder(card.stage));
    m_input->setAccessibleName(card.title());
    m_input->setText(m_in.state->value());
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& text) { m_in.state->setValue(text); });
    const auto send = [this] { m_in.state->send(m_in.card, m_in.submit, m_in.onSubmitted); };
    connect(m_input, &QLineEdit::returnPressed, this, send);
    form->addWidget(m_input);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_answer = new CardButton(PhoneVerifyCard::answerLabel(card.stage), CardButton::Look::bordered, Theme::accent, m_form);
    connect(m_answer, &CardButton::clicked, this, send);
    buttons->addWidget(m_answer, 0, Qt::AlignVCenter);
    if (card.stage == PhoneVerifyCard::Stage::code && card.canResend) {
        m_resend = new CardButton(QStringLiteral("Resend code"), CardButton::Look::borderless, Theme::link, m_form);
        m_resend->setFont(AppFonts::inter(11.5, QFont::Medium));
        connect(m_resend, &CardButton::clicked, this,
                [this] { m_in.state->run(QStringLiteral("resend"), m_in.submit, m_in.onSubmitted); });
        buttons->addWidget(m_resend, 0, Qt::AlignVCenter);
    }
    buttons->addSpacing(4);
    buttons->addStretch(1);
    m_refuse = new CardButton(card.stage == PhoneVerifyCard::Stage::birthDate ? QStringLiteral("Do not use my date of birth")
                                                                              : QStringLiteral("Do not use my phone"),
                              CardButton::Look::borderless, Theme::textSecondary, m_form);
    m_refuse->setFont(AppFonts::inter(11));
    connect(m_refuse, &CardButton::clicked, this,
            [this] { m_in.state->run(QStringLiteral("cancel"), m_in.submit, m_in.onSubmitted); });
    buttons->addWidget(m_refuse, 0, Qt::AlignVCenter);
    form->addLayout(buttons);

    m_problem = new CardText(QString(), AppFonts::inter(11), Theme::danger, m_form);
    form->addWidget(m_problem);
    m_expired = new CardText(QStringLiteral("That code has expired \u2014 ask the site to send a new one."),
                             AppFonts::inter(11), Theme::warning, m_form);
    form->addWidget(m_expired);
    m_countdown = new CardText(QString(), AppFonts::mono(9.5), Theme::textFaint, m_form);
    form->addWidget(m_countdown);
    m_attempts = new CardText(QString(), AppFonts::mono(9.5), Theme::textFaint, m_form);
    form->addWidget(m_attempts);
    m_note = new CardText(card.note(), AppFonts::mono(9.5), Theme::textFaint, m_form);
    form->addWidget(m_note);
    column->addWidget(m_form);

    connect(m_in.state.get(), &PhoneVerifyCardState::changed, this, &PhoneVerifyCardView::refresh);
    refresh();
}

void PhoneVerifyCardView::showEvent(QShowEvent* event)
{
    ChatCardFrame::showEvent(event);
    if (m_form)
        refresh(); // the countdown is read whenever the card is drawn again
}

void PhoneVerifyCardView::refresh()
{
    const PhoneVerifyCard& card = m_in.card;
    const bool busy = m_in.state->isBusy();
    if (m_input->text() != m_in.state->value())
        m_input->setText(m_in.state->value());
    m_input->setEnabled(!busy);
    m_answer->setText(busy ? QStringLiteral("Sending\u2026") : PhoneVerifyCard::answerLabel(card.stage));
    m_answer->setEnabled(!busy);
    m_answer->updateGeometry();
    if (m_resend)
        m_resend->setEnabled(!busy);
    m_refuse->setEnabled(!busy);
    m_problem->setText(m_in.state->problem());
    m_problem->setVisible(!m_in.state->problem().isEmpty());

    const std::optional<qint64> minutes = card.minutesLeft(m_in.now());
    m_expired->setVisible(minutes == 0);
    m_countdown->setVisible(minutes.value_or(0) > 0);
    m_countdown->setText(QStringLiteral("Expires in ") + QString::number(minutes.value_or(0)) + QStringLiteral(" min"));
    const bool attempts = card.stage == PhoneVerifyCard::Stage::code && card.attemptsLeft >= 1;
    m_attempts->setVisible(attempts);
    m_attempts->setText(QString::number(card.attemptsLeft)
                        + (card.attemptsLeft == 1 ? QStringLiteral(" attempt left") : QStringLiteral(" attempts left")));
    layout()->invalidate();
    updateGeometry();
    update();
}

QString PhoneVerifyCardView::titleText() const
{
    return m_title->text();
}

QString PhoneVerifyCardView::subtitleText() const
{
    return m_subtitle->isHidden() ? QString() : m_subtitle->text();
}

QString PhoneVerifyCardView::problemText() const
{
    return m_problem && !m_problem->isHidden() ? m_problem->text() : QString();
}

QStringList PhoneVerifyCardView::footnotes() const
{
    QStringList out;
    for (const CardText* line : {m_expired, m_countdown, m_attempts, m_note})
        if (line && !line->isHidden())
            out.append(line->text());
    return out;
}

QLineEdit* PhoneVerifyCardView::input() const
{
    return m_input;
}

CardButton* PhoneVerifyCardView::answerButton() const
{
    return m_answer;
}

CardButton* PhoneVerifyCardView::resendButton() const
{
    return m_resend;
}

CardButton* PhoneVerifyCardView::refuseButton() const
{
    return m_refuse;
}
