#include "Views/Voice/VoiceInputButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/FocusRing.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int side = 28; // the control's height
constexpr int pillPadding = 10;
constexpr int pillSpacing = 7;
constexpr int dotSide = 7;
constexpr int stopSide = 10;
constexpr int spinnerSide = 12;
constexpr int rowSpacing = 6;

QFont clockFont()
{
    return AppFonts::mono(11, QFont::Medium);
}

QFont transcribingFont()
{
    QFont font = AppFonts::mono(10);
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

VoiceInputButton::VoiceInputButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voiceInputButton"));
    setFocusPolicy(Qt::TabFocus);
    m_spinner = new ThemedSpinner(Theme::textFaint, spinnerSide, this);
    sync();
}

void VoiceInputButton::setFace(Face face)
{
    if (m_face == face)
        return;
    m_face = face;
    sync();
}

void VoiceInputButton::setClock(const QString& clock)
{
    if (m_clock == clock)
        return;
    m_clock = clock;
    if (m_face == Face::recording)
        sync();
}

void VoiceInputButton::sync()
{
    const bool clickable = m_face != Face::transcribing;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    PlainToolTip::set(*this, m_face == Face::microphone  ? voiceMessageTip
                             : m_face == Face::recording ? stopAndSendTip
                                                         : QString());
    setAccessibleName(m_face == Face::transcribing ? transcribingText : toolTip());
    m_spinner->setVisible(m_face == Face::transcribing);
    m_spinner->move(0, (side - spinnerSide) / 2);
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

int VoiceInputButton::pillWidth() const
{
    const int clock = QFontMetrics(clockFont()).horizontalAdvance(m_clock);
    return pillPadding + dotSide + pillSpacing + clock + pillSpacing + stopSide + pillPadding;
}

int VoiceInputButton::transcribingWidth() const
{
    return spinnerSide + rowSpacing + QFontMetrics(transcribingFont()).horizontalAdvance(transcribingText) + 1;
}

QSize VoiceInputButton::sizeHint() const
{
    switch (m_face) {
    case Face::microphone:
        return {side, side};
    case Face::recording:
        return {pillWidth(), side};
    case Face::transcribing:
        return {transcribingWidth(), side};
    }
    return {side, side};
}

void VoiceInputButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_face) {
    case Face::microphone:
        painter.setPen(QPen(Theme::borderSoft.on(this), 1));
        painter.setBrush(Theme::surface.on(this));
        painter.drawEllipse(box);
        Symbols::paint(painter, QRectF(0, 0, 13, 13).translated(box.center() - QPointF(6.5, 6.5)), u"mic",
                       Theme::textSecondary.on(this));
        break;
    case Face::recording: {
        const QColor danger = Theme::danger.on(this);
        const qreal radius = box.height() / 2;
        painter.setPen(QPen(withAlpha(danger, 0.4), 1));
        painter.setBrush(withAlpha(danger, 0.12));
        painter.drawRoundedRect(box, radius, radius);
        qreal x = pillPadding;
        painter.setPen(Qt::NoPen);
        painter.setBrush(danger);
        painter.drawEllipse(QRectF(x, (side - dotSide) / 2.0, dotSide, dotSide));
        x += dotSide + pillSpacing;
        painter.setFont(clockFont());
        painter.setPen(danger);
        const int clockWidth = QFontMetrics(clockFont()).horizontalAdvance(m_clock);
        painter.drawText(QRectF(x, 0, clockWidth, side), Qt::AlignVCenter | Qt::AlignLeft, m_clock);
        x += clockWidth + pillSpacing;
        Symbols::paint(painter, QRectF(x, (side - stopSide) / 2.0, stopSide, stopSide), u"stop.fill", danger);
        break;
    }
    case Face::transcribing:
        painter.setFont(transcribingFont());
        painter.setPen(Theme::textFaint.on(this));
        painter.drawText(QRectF(spinnerSide + rowSpacing, 0, width() - spinnerSide - rowSpacing, side),
                         Qt::AlignVCenter | Qt::AlignLeft, transcribingText);
        break;
    }
    FocusRing::paint(painter, *this, box, box.height() / 2);
}

void VoiceInputButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton && m_face != Face::transcribing;
    event->accept();
}

void VoiceInputButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_face != Face::transcribing)
        Q_EMIT clicked();
}

void VoiceInputButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && m_face != Face::transcribing) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
