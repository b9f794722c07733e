/*
 * Shows a greeting above a message card and turns the typed text into a new chat through the
 * directory navigation. Typing, session changes and directory errors each lead to a sync method
 * that sets the widgets anew from the current state. The send button, Ctrl+Return and the field's
 * own submit meet in submit, which marks the screen as creating, starts a coroutine and unlocks
 * the field when that ends. The coroutine may outlive the screen, so it checks a lifetime watch
 * before touching it. Shadows are painted by the parent of the widget that casts them.
 */
#include "Views/ChatScreen/NewChatComposeView.h"

#include "ViewModels/Navigation/DirectoryNavigation.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/VarnelHomeBackdrop.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int maxLines = 8;
const QColor cardShadow = QColor::fromRgbF(0x50 / 255.0, 0x32 / 255.0, 0x8C / 255.0, 0.07);
const QColor sendShadow = QColor::fromRgbF(0x8B / 255.0, 0x6D / 255.0, 0xFF / 255.0, 0.32);

bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The attachment sign: a plus in a small circle. It is no control; its tooltip says where
// attachments are.
class AttachmentSign : public QWidget {
public:
    AttachmentSign()
    {
        setFixedSize(32, 32);
        PlainToolTip::set(*this, QStringLiteral("Attachments are available inside the chat"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::surfaceHi.on(this);
        fill.setAlphaF(0.6);
        painter.setBrush(fill);
        painter.setPen(QPen(Theme::border.on(this), 1));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        Symbols::paint(painter, QRectF(9.5, 9.5, 13, 13), u"plus", Theme::textFaint.on(this));
    }
};

// The send button: a rounded square on the brand gradient once there is something to
// send, a plain one before; a spinner while the chat is being created.
class SendButton : public QAbstractButton {
public:
    explicit SendButton(QWidget* parent = nullptr)
        : QAbstractButton(parent)
    {
        setFixedSize(36, 36);
        // Clicking the button leaves the focus in the field, so the card keeps its accent outline
        // and setCreating still finds the field focused.
        setFocusPolicy(Qt::NoFocus);
        m_spinner = new ActivitySpinner(14, this);
        // Centres the spinner: (36 - 14) / 2 is 11.
        m_spinner->move(11, 11);
        m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner->hide();
    }
    // The flags are stored before contentColor is asked, since the spinner's colour depends on
    // m_empty: faint on the plain look, white on the gradient.
    void setState(bool empty, bool creating)
    {
        m_empty = empty;
        m_creating = creating;
        m_spinner->setVisible(creating);
        m_spinner->setColor(contentColor());
        update();
    }
    bool isEmptyLook() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        shape.addRoundedRect(box, 11, 11);
        if (m_empty) {
            painter.fillPath(shape, Theme::surfaceHi.on(this));
            painter.setPen(QPen(Theme::border.on(this), 1));
            painter.drawPath(shape);
        } else {
            painter.fillPath(shape, Theme::brandGradient(box));
        }
        // While creating, the spinner child occupies the middle, so the paper plane is left out.
        if (!m_creating)
            Symbols::paint(painter, QRectF(12, 12, 12, 12), u"paperplane.fill", contentColor());
    }

private:
    QColor contentColor() const { return m_empty ? Theme::textFaint.on(this) : QColor(Qt::white); }

    ActivitySpinner* m_spinner;
    bool m_empty = true;
    bool m_creating = false;
};

// The message card: the field and the bottom row on the elevated surface, outlined in
// the accent while the field has the focus.
class MessageCard : public QWidget {
public:
    explicit MessageCard(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
    void setFocused(bool focused)
    {
        m_focused = focused;
        update();
    }
    void setSendButton(SendButton* send) { m_send = send; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The inset of 1 leaves room for the focused outline: a pen of 1.5 reaches 0.75 beyond the
        // path, which still lies inside the widget.
        shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 20, 20);
        painter.fillPath(shape, Theme::elev.on(this));
        if (m_focused) {
            QColor accent = Theme::accent.on(this);
            accent.setAlphaF(0.45);
            painter.setPen(QPen(accent, 1.5));
        } else {
            painter.setPen(QPen(Theme::border.on(this), 1));
        }
        painter.drawPath(shape);
        // The button cannot paint outside its own rectangle, so the card draws its shadow,
        // underneath the button. The geometry is in the card's coordinates because the button is
        // laid out directly in the card. Without text there is no shadow, to match the plain look.
        if (m_send && !m_send->isEmptyLook()) {
            QPainterPath sendShape;
            sendShape.addRoundedRect(QRectF(m_send->geometry()), 11, 11);
            DropShadow::paint(painter, sendShape, sendShadow, 10, {0, 4});
        }
    }

private:
    SendButton* m_send = nullptr;
    bool m_focused = false;
};

} // namespace

NewChatComposeView::NewChatComposeView(DirectoryNavigation& navigation, SessionViewModel& session, QWidget* parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_session(session)
{
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addStretch(1);

    auto* centring = new QHBoxLayout;
    centring->setContentsMargins(32, 0, 32, 0);
    auto* column = new QWidget;
    // The column grows up to 640 and the side stretches share what is left. At a width of 800 the
    // margins leave 736, so each side gets 48 more and the column starts at 80; at 600 the column
    // is simply 536 wide.
    column->setMaximumWidth(640);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centring->addStretch(0);
    centring->addWidget(column, 1);
    centring->addStretch(0);
    outer->addLayout(centring);
    outer->addStretch(1);
    // Sits below the two equal stretches, which lifts the content 24 pixels above the true middle.
    outer->addSpacing(48);

    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(26);

    m_greeting = new PlainLabel;
    // markup-ok: two colours in one line; the user's name goes in escaped (syncGreeting).
    m_greeting->setTextFormat(Qt::RichText);
    m_greeting->setWordWrap(true);
    m_greeting->setAlignment(Qt::AlignCenter);
    QFont greetingFont = AppFonts::system(32, QFont::DemiBold);
    greetingFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    m_greeting->setFont(greetingFont);
    stack->addWidget(m_greeting);

    auto* card = new MessageCard;
    m_card = card;
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(18, 18, 18, 18);
    cardColumn->setSpacing(14);
    // One line at first, growing to eight; longer text scrolls inside the field.
    m_field = new ComposerField(1, maxLines);
    m_field->setPlaceholderText(QStringLiteral("Enter message\u2026 (use / for commands)"));
    m_field->setFont(AppFonts::system(15, QFont::Medium));
    // Reports to the field whether a message was sent. The test repeats submit's own because
    // submit returns nothing.
    m_field->setSubmit([this] {
        if (isEmpty() || m_creating)
            return false;
        submit();
        return true;
    });
    // The card's outline follows the focus of the field, a separate widget, so its focus events
    // are watched through eventFilter.
    m_field->installEventFilter(this);
    cardColumn->addWidget(m_field);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->addWidget(new AttachmentSign);
    bottom->addItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* send = new SendButton;
    m_send = send;
    card->setSendButton(send);
    bottom->addWidget(send);
    cardColumn->addLayout(bottom);
    stack->addWidget(card);

    m_banner = new PlainLabel;
    m_banner->setWordWrap(true);
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setFont(AppFonts::system(12.5, QFont::DemiBold));
    m_banner->setContentsMargins(12, 10, 12, 10);
    stack->addWidget(m_banner);

    connect(send, &QAbstractButton::clicked, this, &NewChatComposeView::submit);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // The shortcut stays active while the send button is disabled, so submit itself has to refuse
    // an empty or repeated send.
    connect(shortcut, &QShortcut::activated, this, &NewChatComposeView::submit);
    connect(m_field, &QPlainTextEdit::textChanged, this, &NewChatComposeView::syncState);
    connect(&m_navigation.directory(), &AgentDirectory::errorChanged, this, &NewChatComposeView::syncBanner);
    connect(&m_session, &SessionViewModel::stateChanged, this, &NewChatComposeView::syncGreeting);

    // The signals connected above tell of later changes, so each part is set once from the present
    // state. This comes last because the sync methods use the widgets built above.
    syncGreeting();
    syncBanner();
    syncState();
}

NewChatComposeView::~NewChatComposeView()
{
    // Ends the watches handed out by submit, so a coroutine still waiting for its chat leaves this
    // screen alone.
    m_lifetime.end();
}

// Strips blanks and tabs from both ends, then takes the piece before the first space: "\t Ada  B "
// gives "Ada". A tab inside the name does not split it, and a missing or blank name gives an empty
// string, for which the greeting leaves the name out.
QString NewChatComposeView::firstName(const std::optional<QString>& fullName)
{
    const QString name = fullName.value_or(QString());
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isBlankOrTab(name.at(begin)))
        ++begin;
    while (end > begin && isBlankOrTab(name.at(end - 1)))
        --end;
    const QStringList pieces = name.mid(begin, end - begin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

// syncGreeting uses this for the case without a name and spells out the two-coloured form itself,
// so a change of wording has to be made in both.
QString NewChatComposeView::greetingText(const QString& firstName)
{
    return firstName.isEmpty() ? QStringLiteral("Ask anything") : firstName + QStringLiteral(", ask anything");
}

QString NewChatComposeView::input() const
{
    return m_field->toPlainText();
}

void NewChatComposeView::setInput(const QString& text)
{
    m_field->setPlainText(text);
}

// White space counts as empty for this test alone: submit sends the text as typed, with its outer
// spaces.
bool NewChatComposeView::isEmpty() const
{
    return input().trimmed().isEmpty();
}

void NewChatComposeView::syncGreeting()
{
    // A name is used only when the session is logged in and has a user; otherwise the greeting
    // goes without one.
    const auto& user = m_session.user();
    const QString name = m_session.status() == SessionViewModel::Status::LoggedIn && user
                             ? firstName(user->fullName)
                             : QString();
    // The colours are written into the markup as fixed values, so a palette change has to build
    // the text again, as changeEvent does.
    const QString primary = Theme::textPrimary.on(this).name();
    if (name.isEmpty()) {
        m_greeting->setText(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(primary, greetingText(name)));
        return;
    }
    // The three values go in with a single arg call, which replaces them in one pass; with chained
    // calls a name containing "%3" would be taken for a placeholder. Escaping makes a name such as
    // "<b>" appear as text.
    m_greeting->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">, ask anything</span>")
                            .arg(Theme::accent.on(this).name(), name.toHtmlEscaped(), primary));
}

void NewChatComposeView::syncBanner()
{
    const auto& error = m_navigation.directory().error();
    m_banner->setVisible(error.has_value());
    m_banner->setText(error.value_or(QString()));
    // The banner's background is the same light red in both appearances.
    m_banner->setStyleSheet(QStringLiteral("QLabel { background: #FEF2F2; border-radius: 12px; color: %1; }")
                                .arg(Theme::danger.on(this).name()));
}

// Sets everything that depends on the text or on m_creating, so it must run after either changes.
// The cast holds because the constructor puts a SendButton into m_send.
void NewChatComposeView::syncState()
{
    static_cast<SendButton*>(m_send)->setState(isEmpty(), m_creating);
    m_send->setEnabled(!isEmpty() && !m_creating);
    m_field->setEnabled(!m_creating);
    // The card paints the button's shadow, so it must be repainted when the button changes its
    // look.
    m_card->update();
}

void NewChatComposeView::setCreating(bool creating)
{
    // The field stands disabled while the chat is created; the screen keeps the focus
    // meanwhile rather than letting it move on to the sidebar.
    if (creating && m_field->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_creating = creating;
    // Enables the field again before the focus returns to it below, since a disabled widget cannot
    // take the focus.
    syncState();
    if (!creating)
        m_field->setFocus();
}

void NewChatComposeView::submit()
{
    if (isEmpty() || m_creating)
        return;
    const QString text = input();
    // Set before the coroutine starts, so a second click or key press meanwhile returns at the
    // guard above.
    setCreating(true);
    // Clears the error of an earlier attempt; the directory's errorChanged then hides the banner.
    m_navigation.directory().setError(std::nullopt);
    // The lambda captures nothing and gets all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with the lambda when submit returns.
    auto run = [](NewChatComposeView* self, Lifetime::Watch watch, DirectoryNavigation* navigation,
                  std::optional<BrainModel> model, QString text) -> QCoro::Task<void> {
        auto created = navigation->createModelChat(model, text);
        co_await created;
        // The screen may have been deleted during the wait, so the watch is tested before self is
        // used. The result is not looked at: the field is unlocked whether or not a chat was
        // created, and a failure shows through the directory's error.
        if (watch)
            self->setCreating(false);
    };
    // QCoro starts the coroutine at once and lets it run on after this local task object is gone,
    // so submit returns without waiting.
    auto task = run(this, m_lifetime.watch(), &m_navigation, m_model, text);
}

bool NewChatComposeView::handleKey(QKeyEvent* event)
{
    return m_field->handleKey(event);
}

// Only observes: the focus events go on to the field, which still needs them for its cursor.
bool NewChatComposeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<MessageCard*>(m_card)->setFocused(event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

void NewChatComposeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    VarnelHomeBackdrop::paint(painter, QRectF(rect()), Theme::bg.on(this));
    // The card lies inside the column, so its position is mapped to this screen. The inset of 1
    // and the radius of 20 repeat the shape the card paints for itself; if they differ, the shadow
    // no longer fits its edge.
    const QRectF card = QRectF(QRect(m_card->mapTo(this, QPoint(0, 0)), m_card->size())).adjusted(1, 1, -1, -1);
    DropShadow::paintRoundedRect(painter, card, 20, cardShadow, 20, {0, 8});
}

void NewChatComposeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The field takes the focus each time the screen is shown, so typing can start without a
    // click.
    m_field->setFocus(Qt::OtherFocusReason);
}

void NewChatComposeView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The greeting's markup and the banner's style sheet hold colours as text, which do not follow
    // the palette by themselves.
    if (event->type() == QEvent::PaletteChange) {
        syncGreeting();
        syncBanner();
    }
}
