#include "Views/Account/AuthView.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/VarnelOrb.h"
#include "Views/Widgets/FocusRing.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {

// The screen's own fixed light palette.
const QColor ink(0x0A, 0x0A, 0x0A);
const QColor muted(0x71, 0x71, 0x7A);
const QColor faint(0xA1, 0xA1, 0xAA);
const QColor pillInactive(0x52, 0x52, 0x5B);
const QColor track(0xF4, 0xF4, 0xF5);
const QColor cardBorder(0xE9, 0xE9, 0xE9);
const QColor hairline(0xE4, 0xE0, 0xF2);
const QColor fieldFill(0xFA, 0xFA, 0xFA);
const QColor fieldBorder(0xE4, 0xE4, 0xE7);
const QColor fieldFocus(0xB5, 0x7B, 0xFF);
const QColor linkColor(0x6B, 0x4D, 0xE6);
const QColor errorText(0xB9, 0x1C, 0x1C);
const QColor errorFill(0xFE, 0xF2, 0xF2);
const QColor errorBorder(0xFE, 0xCA, 0xCA);
const QColor googleBorder(0xE9, 0xE5, 0xF6);
const QColor mutedStart(0xC4, 0xB5, 0xFD);
const QColor mutedEnd(0xD8, 0xC9, 0xFA);

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

QFont systemFont(qreal points, QFont::Weight weight, qreal letterSpacing = 0)
{
    QFont f = AppFonts::system(points, weight);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QLabel* makeLabel(const QString& text, const QFont& font, const QColor& color)
{
    auto* label = new PlainLabel(text);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

QPainterPath capsule(const QRectF& r)
{
    QPainterPath path;
    path.addRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
    return path;
}

// An e-mail's ends without Unicode space separators and tabs (line breaks stay).
bool isTrimmedAway(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// A text entry: plain line edit on a rounded fill with a border that turns violet on focus.
class AuthField : public QLineEdit {
public:
    AuthField(const QString& placeholder, bool secure)
    {
        setPlaceholderText(placeholder);
        setFrame(false);
        if (secure)
            setEchoMode(QLineEdit::Password);
        setFont(systemFont(14, QFont::Medium));
        setTextMargins(16 - 2, 0, 16 - 2, 0);
        QPalette p = palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, ink);
        setPalette(p);
        setAttribute(Qt::WA_MacShowFocusRect, false);
        setFixedHeight(QFontMetrics(font()).height() + 2 * 13);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const bool focused = hasFocus();
            const qreal line = focused ? 1.5 : 1.0;
            const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
            QPainterPath path;
            path.addRoundedRect(box, 12, 12);
            painter.fillPath(path, fieldFill);
            painter.setPen(QPen(focused ? fieldFocus : fieldBorder, line));
            painter.drawPath(path);
        }
        QLineEdit::paintEvent(event);
    }
};

// The hairline, "or", hairline row.
class OrDivider : public QWidget {
public:
    OrDivider()
    {
        setFont(systemFont(12, QFont::DemiBold));
        setFixedHeight(QFontMetrics(font()).height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QString word = QStringLiteral("or");
        const QFontMetricsF fm(font());
        const qreal wordWidth = fm.horizontalAdvance(word);
        const qreal lineWidth = qMax<qreal>(0, (width() - wordWidth - 2 * 12) / 2.0);
        const qreal y = height() / 2.0 - 0.5;
        painter.fillRect(QRectF(0, y, lineWidth, 1), hairline);
        painter.fillRect(QRectF(width() - lineWidth, y, lineWidth, 1), hairline);
        painter.setPen(faint);
        painter.setFont(font());
        painter.drawText(QRectF(lineWidth + 12, 0, wordWidth, height()), Qt::AlignCenter, word);
    }
};

// The track of the mode switch.
class SegmentTrack : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(capsule(QRectF(rect())), track);
    }
};

// The domain capsule of the header.
class HostCapsule : public QWidget {
public:
    explicit HostCapsule(QString text)
        : m_text(std::move(text))
    {
        setFont(systemFont(11.5, QFont::DemiBold));
        const QFontMetrics fm(font());
        setFixedSize(fm.horizontalAdvance(m_text) + 2 * 10, fm.height() + 2 * 5);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(capsule(QRectF(rect())), track);
        painter.setPen(faint);
        painter.setFont(font());
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The Google mark: a white disc with a four-colour "G".
void paintGoogleGlyph(QPainter& painter, const QRectF& frame, const QFont& letterFont)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = frame.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(c, 9, 9);
    QPainterPath letter;
    const QFontMetricsF fm(letterFont);
    const QString g = QStringLiteral("G");
    const QRectF bounds = fm.tightBoundingRect(g);
    letter.addText(c.x() - bounds.width() / 2 - bounds.left(), c.y() - bounds.height() / 2 - bounds.top(), letterFont,
                   g);
    const QRectF lb = letter.boundingRect();
    QLinearGradient gradient(lb.topLeft(), lb.bottomRight());
    gradient.setColorAt(0.0, QColor(0xEA, 0x43, 0x35));
    gradient.setColorAt(1.0 / 3.0, QColor(0xFB, 0xBC, 0x05));
    gradient.setColorAt(2.0 / 3.0, QColor(0x34, 0xA8, 0x53));
    gradient.setColorAt(1.0, QColor(0x42, 0x85, 0xF4));
    painter.fillPath(letter, gradient);
    painter.restore();
}

} // namespace

// ---- the screen's own controls ---------------------------------------------------------

class AuthView::Card : public QWidget {
public:
    Card() { setAttribute(Qt::WA_TranslucentBackground); }

    static constexpr qreal radius = 24;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, radius, radius);
        painter.fillPath(path, Qt::white);
        painter.setPen(QPen(cardBorder, 1));
        painter.drawPath(path);
    }
};

// One pill of the mode switch.
class AuthView::Pill : public QAbstractButton {
public:
    explicit Pill(const QString& title)
    {
        setText(title);
        setFont(systemFont(13, QFont::Bold));
        setCursor(Qt::PointingHandCursor);
        // A switch of modes leaves the focus in the field being typed in; Tab still
        // reaches the pill.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(QFontMetrics(font()).height() + 2 * 9);
    }

    bool isActive() const { return m_active; }
    void setActive(bool active)
    {
        if (active == m_active && m_initialised)
            return;
        m_initialised = true;
        m_active = active;
        DropShadow::apply(this, active ? withAlpha(QColor::fromRgb(Theme::brandStart), 0.28) : Qt::transparent, 8,
                          QPointF(0, 3));
        update();
    }

    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(text()) + 24, height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_active)
            painter.fillPath(capsule(QRectF(rect())), Theme::brandGradient(QRectF(rect())));
        painter.setPen(m_active ? QColor(Qt::white) : pillInactive);
        painter.setFont(font());
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
        FocusRing::paint(painter, *this, QRectF(rect()), height() / 2.0);
    }

private:
    bool m_active = false;
    bool m_initialised = false;
};

namespace {

// A button whose content, [spinner while busy] and the label that follows it, stands
// centred; the 16-point spinner sits at the content's left end.
class SpinnerButton : public QAbstractButton {
public:
    bool showsSpinner() const { return !m_spinner->isHidden(); }

protected:
    // `gap`: between the spinner and the label.
    SpinnerButton(const QColor& spinnerColor, qreal gap)
        : m_gap(gap)
    {
        m_spinner = new ActivitySpinner(spinnerSize, this);
        m_spinner->setColor(spinnerColor);
        m_spinner->hide();
    }

    // The width of the label that follows the spinner.
    virtual qreal labelWidth() const = 0;

    void setSpinnerShown(bool shown)
    {
        m_spinner->setVisible(shown);
        placeSpinner();
    }
    // Where the label begins.
    qreal labelLeft() const { return contentLeft() + spinnerWidth(); }
    void resizeEvent(QResizeEvent*) override { placeSpinner(); }

private:
    static constexpr int spinnerSize = 16;

    // The spinner and its gap while it shows.
    qreal spinnerWidth() const { return showsSpinner() ? spinnerSize + m_gap : 0; }
    qreal contentLeft() const { return (width() - (spinnerWidth() + labelWidth())) / 2.0; }
    void placeSpinner() { m_spinner->move(qRound(contentLeft()), (height() - m_spinner->height()) / 2); }

    ActivitySpinner* m_spinner = nullptr;
    qreal m_gap;
};

} // namespace

// A capsule button whose label is [spinner while busy][glyph][text], centred.
class AuthView::GoogleButton : public SpinnerButton {
public:
    GoogleButton()
        : SpinnerButton(QColor(0x6E, 0x6E, 0x73), 10)
    {
        setText(QStringLiteral("Continue with Google"));
        setFont(systemFont(14.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(qMax(20, QFontMetrics(font()).height()) + 2 * 13);
        DropShadow::apply(this, withAlpha(QColor(0x50, 0x32, 0x8C), 0.08), 12, QPointF(0, 6));
    }

    void setBusy(bool busy)
    {
        setSpinnerShown(busy);
        update();
    }

protected:
    qreal labelWidth() const override { return 20 + 10 + QFontMetricsF(font()).horizontalAdvance(text()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = capsule(box);
        painter.fillPath(shape, Qt::white);
        painter.setPen(QPen(googleBorder, 1));
        painter.drawPath(shape);
        qreal x = labelLeft();
        paintGoogleGlyph(painter, QRectF(x, (height() - 20) / 2.0, 20, 20), systemFont(13, QFont::Bold));
        x += 20 + 10;
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        FocusRing::paint(painter, *this, box, box.height() / 2);
    }
};

// The submit button: white bold text on the brand gradient, muted while it cannot submit.
class AuthView::SubmitButton : public SpinnerButton {
public:
    SubmitButton()
        : SpinnerButton(Qt::white, 8)
    {
        setFont(systemFont(14.5, QFont::Bold));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(QFontMetrics(font()).height() + 2 * 14);
    }

    void setState(bool ruleHolds, bool busy)
    {
        m_active = ruleHolds && !busy;
        DropShadow::apply(this, withAlpha(QColor::fromRgb(Theme::brandStart), ruleHolds ? 0.32 : 0.12), 14,
                          QPointF(0, 8));
        setSpinnerShown(busy);
        update();
    }
    bool looksActive() const { return m_active; }

protected:
    qreal labelWidth() const override { return QFontMetricsF(font()).horizontalAdvance(text()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0.0, m_active ? QColor::fromRgb(Theme::brandStart) : mutedStart);
        gradient.setColorAt(1.0, m_active ? QColor::fromRgb(Theme::brandEnd) : mutedEnd);
        painter.fillPath(capsule(box), gradient);
        const qreal x = labelLeft();
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        FocusRing::paint(painter, *this, box, box.height() / 2);
    }

private:
    bool m_active = false;
};

// The footer's link: bold violet text with no button chrome, with room around the text for
// the focus ring.
class AuthView::LinkButton : public QAbstractButton {
public:
    static constexpr int ringRoom = 4;

    LinkButton()
    {
        setFont(systemFont(13, QFont::Bold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus); // as the pills
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setLinkText(const QString& text)
    {
        setText(text);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(text()) + 2 + 2 * ringRoom, fm.height() + ringRoom};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(linkColor);
        painter.setFont(font());
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
        FocusRing::paint(painter, *this, QRectF(rect()), 4);
    }
};

// ---- the screen ---------------------------------------------------------------------------

AuthView::AuthView(SessionViewModel& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    Theme::setAppearance(this, Appearance::Light);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_card = new Card;
    m_card->setParent(this);
    m_card->installEventFilter(this);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new VarnelOrb(28));
    header->addWidget(makeLabel(SessionViewModel::serviceName(), systemFont(20, QFont::DemiBold, -0.3), ink));
    header->addStretch();
    header->addWidget(new HostCapsule(SessionViewModel::serviceHost()));
    column->addLayout(header);
    column->addSpacing(22);

    // Mode switch.
    auto* segmented = new SegmentTrack;
    auto* pills = new QHBoxLayout(segmented);
    pills->setContentsMargins(4, 4, 4, 4);
    pills->setSpacing(0);
    m_loginPill = new Pill(QStringLiteral("Log in"));
    m_signupPill = new Pill(QStringLiteral("Sign up"));
    pills->addWidget(m_loginPill, 1);
    pills->addWidget(m_signupPill, 1);
    column->addWidget(segmented);
    column->addSpacing(22);

    // Title and subtitle.
    m_title = makeLabel({}, systemFont(26, QFont::DemiBold, -0.4), ink);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(6);
    m_subtitle = makeLabel({}, systemFont(13.5, QFont::Medium), muted);
    m_subtitle->setWordWrap(true);
    column->addWidget(m_subtitle);
    column->addSpacing(20);

    // Google.
    m_google = new GoogleButton;
    column->addWidget(m_google);
    column->addSpacing(16);
    column->addWidget(new OrDivider);
    column->addSpacing(16);

    // Fields.
    auto* fields = new QVBoxLayout;
    fields->setSpacing(10);
    m_name = new AuthField(QStringLiteral("Your name"), false);
    m_email = new AuthField(QStringLiteral("Work email"), false);
    m_password = new AuthField(QStringLiteral("Password"), true);
    fields->addWidget(m_name);
    fields->addWidget(m_email);
    fields->addWidget(m_password);
    column->addLayout(fields);

    // Error box, 12 below the fields.
    m_errorBox = new QWidget;
    auto* errorLayout = new QVBoxLayout(m_errorBox);
    errorLayout->setContentsMargins(0, 12, 0, 0);
    m_error = makeLabel({}, systemFont(12.5, QFont::DemiBold), errorText);
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 12px;"
                                          " padding: 11px; color: %3; }")
                               .arg(errorFill.name(), errorBorder.name(), errorText.name()));
    errorLayout->addWidget(m_error);
    column->addWidget(m_errorBox);
    column->addSpacing(18);

    // Submit.
    m_submit = new SubmitButton;
    column->addWidget(m_submit);
    column->addSpacing(18);

    // Footer.
    auto* footer = new QHBoxLayout;
    // 5 points between the question and the link's text, which stands in its focus ring's room.
    footer->setSpacing(5 - LinkButton::ringRoom);
    footer->addStretch();
    m_footerQuestion = makeLabel({}, systemFont(13, QFont::Medium), muted);
    m_footerLink = new LinkButton;
    footer->addWidget(m_footerQuestion);
    footer->addWidget(m_footerLink);
    footer->addStretch();
    column->addLayout(footer);
    column->addSpacing(14);

    auto* finePrint = makeLabel(QStringLiteral("Free to sign up · no card required · tokens power the work"),
                                systemFont(11.5, QFont::DemiBold), faint);
    finePrint->setAlignment(Qt::AlignHCenter);
    finePrint->setWordWrap(true);
    column->addWidget(finePrint);

    // Actions.
    connect(m_loginPill, &QAbstractButton::clicked, this, [this] { setSignup(false); });
    connect(m_signupPill, &QAbstractButton::clicked, this, [this] { setSignup(true); });
    connect(m_footerLink, &QAbstractButton::clicked, this, [this] { setSignup(!m_isSignup); });
    connect(m_google, &QAbstractButton::clicked, this, &AuthView::continueWithGoogle);
    // Disabled while busy or while the rule fails, so a click always may submit.
    connect(m_submit, &QAbstractButton::clicked, this, &AuthView::submit);
    connect(m_name, &QLineEdit::returnPressed, m_email, [this] { m_email->setFocus(Qt::OtherFocusReason); });
    connect(m_email, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(Qt::OtherFocusReason); });
    connect(m_password, &QLineEdit::returnPressed, this, &AuthView::submit);
    for (QLineEdit* field : {m_name, m_email, m_password})
        connect(field, &QLineEdit::textChanged, this, &AuthView::refresh);
    connect(&m_session, &SessionViewModel::isBusyChanged, this, &AuthView::refresh);
    connect(&m_session, &SessionViewModel::authErrorChanged, this, &AuthView::refresh);

    refresh();
}

AuthView::~AuthView() = default;

QWidget* AuthView::card() const
{
    return m_card;
}

QAbstractButton* AuthView::submitButton() const
{
    return m_submit;
}

QAbstractButton* AuthView::googleButton() const
{
    return m_google;
}

QAbstractButton* AuthView::loginPill() const
{
    return m_loginPill;
}

QAbstractButton* AuthView::signupPill() const
{
    return m_signupPill;
}

QAbstractButton* AuthView::footerLink() const
{
    return m_footerLink;
}

bool AuthView::canSubmit(bool isSignup, const QString& email, const QString& password)
{
    qsizetype start = 0;
    qsizetype end = email.size();
    while (start < end && isTrimmedAway(email.at(start)))
        ++start;
    while (end > start && isTrimmedAway(email.at(end - 1)))
        --end;
    if (start == end)
        return false;

    int characters = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, password);
    while (finder.toNextBoundary() != -1)
        ++characters;
    return characters >= (isSignup ? 8 : 1);
}

bool AuthView::canSubmit() const
{
    return canSubmit(m_isSignup, m_email->text(), m_password->text());
}

void AuthView::setSignup(bool signup)
{
    if (signup == m_isSignup)
        return;
    m_isSignup = signup;
    refresh();
}

void AuthView::submit()
{
    // The attempt keeps the mode and the texts it started with.
    if (m_isSignup) {
        auto task = m_session.signup(m_email->text(), m_password->text(), m_name->text());
    } else {
        auto task = m_session.login(m_email->text(), m_password->text());
    }
}

void AuthView::continueWithGoogle()
{
    auto task = m_session.loginWithGoogle();
}

std::optional<AuthView::Field> AuthView::focusedField() const
{
    if (m_name->hasFocus())
        return Field::Name;
    if (m_email->hasFocus())
        return Field::Email;
    if (m_password->hasFocus())
        return Field::Password;
    return std::nullopt;
}

bool AuthView::isErrorShown() const
{
    return !m_errorBox->isHidden();
}

bool AuthView::showsSpinners() const
{
    return m_submit->showsSpinner() && m_google->showsSpinner();
}

bool AuthView::submitLooksActive() const
{
    return m_submit->looksActive();
}

void AuthView::refresh()
{
    const bool busy = m_session.isBusy();
    const bool rule = canSubmit();

    m_loginPill->setActive(!m_isSignup);
    m_signupPill->setActive(m_isSignup);
    m_title->setText(m_isSignup ? QStringLiteral("Create your account") : QStringLiteral("Welcome back"));
    m_subtitle->setText(m_isSignup ? QStringLiteral("One account runs all your employees. Hire and watch them work.")
                                   : QStringLiteral("Sign in to your %1 workspace.").arg(SessionViewModel::serviceName()));
    // Hiding the name field hands its focus on to the next field, the e-mail.
    m_name->setVisible(m_isSignup);
    m_password->setPlaceholderText(m_isSignup ? QStringLiteral("Password (8+ characters)")
                                              : QStringLiteral("Password"));
    m_submit->setText(m_isSignup ? QStringLiteral("Create account") : QStringLiteral("Sign in"));
    m_footerQuestion->setText(m_isSignup ? QStringLiteral("Already have an account?")
                                         : QStringLiteral("New to %1?").arg(SessionViewModel::serviceName()));
    m_footerLink->setLinkText(m_isSignup ? QStringLiteral("Log in") : QStringLiteral("Sign up"));

    m_google->setEnabled(!busy);
    m_google->setBusy(busy);
    m_submit->setEnabled(!busy && rule);
    m_submit->setState(rule, busy);

    const std::optional<QString>& error = m_session.authError();
    m_error->setText(error.value_or(QString()));
    m_errorBox->setVisible(error.has_value());

    // Take the new texts' heights at once rather than on the next layout pass.
    m_errorBox->layout()->invalidate();
    m_card->layout()->invalidate();
    placeCard();
}

void AuthView::placeCard()
{
    if (!m_card)
        return;
    QLayout* layout = m_card->layout();
    layout->activate();
    const int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(cardWidth) : layout->totalSizeHint().height();
    m_card->setGeometry((width() - cardWidth) / 2, (height() - h) / 2, cardWidth, h);
    update();
}

void AuthView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

bool AuthView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card && event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::eventFilter(watched, event);
}

void AuthView::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!isReturn) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The fields handle Return themselves (and let the key travel on); anywhere else it is the
    // submit button's default action while that button is enabled.
    if (focusedField()) {
        event->accept();
        return;
    }
    if (m_submit->isEnabled())
        submit();
    event->accept();
}

void AuthView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(rect());
    painter.fillRect(all, Qt::white);

    QLinearGradient wash(all.topLeft(), all.bottomRight());
    wash.setColorAt(0.0, QColor(0xF7, 0xF5, 0xFE));
    wash.setColorAt(0.5, QColor(0xFF, 0xFF, 0xFF));
    wash.setColorAt(1.0, withAlpha(QColor(0xF4, 0xF0, 0xFF), 0.65));
    painter.fillRect(all, wash);

    const QPointF centre = all.center();
    const auto glow = [&painter](QPointF at, qreal radius, QColor colour, qreal opacity) {
        QRadialGradient g(at, radius);
        g.setColorAt(0.0, withAlpha(colour, opacity));
        g.setColorAt(1.0, withAlpha(colour, 0.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(g);
        painter.drawEllipse(at, radius, radius);
    };
    glow(centre + QPointF(-240, -200), 220, QColor::fromRgb(Theme::brandStart), 0.14);
    glow(centre + QPointF(260, 220), 240, QColor::fromRgb(Theme::brandEnd), 0.12);

    // The card's shadow; the card draws itself over it.
    DropShadow::paintRoundedRect(painter, QRectF(m_card->geometry()), Card::radius,
                                 withAlpha(QColor(0x14, 0x0F, 0x2D), 0.09), 40, QPointF(0, 18));
}
