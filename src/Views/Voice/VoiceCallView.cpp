#include "Views/Voice/VoiceCallView.h"

#include "ViewModels/Voice/CallPageBridge.h"
#include "ViewModels/Voice/VoiceCallModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvLabel.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/OnScreenWatch.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Web/WebPageFactory.h"
#include "Views/Web/WebPages.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal avatarSide = 96;
constexpr qreal ringLine = 3;
constexpr qreal ringSwell = 1.14;
constexpr ThemeColor white{0xFFFFFF, 0xFFFFFF};

// The round red button with the hang-up symbol.
class HangUpButton : public QAbstractButton {
public:
    explicit HangUpButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFixedSize(58, 58);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::danger.on(this));
        painter.drawEllipse(rect());
        Symbols::paint(painter, QRectF(rect()).adjusted(16, 16, -16, -16), u"phone.down.fill", white.on(this));
        FocusRing::paint(painter, *this, QRectF(rect()), height() / 2.0);
    }
};

// The ring drawn over the avatar: its factor and opacity come from the window.
class RingOverlay : public QWidget {
public:
    explicit RingOverlay(const VoiceCallView& view, QWidget* parent)
        : QWidget(parent)
        , m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal opacity = m_view.ringOpacity();
        if (opacity <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        QPen pen(Theme::green.on(this), ringLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal side = avatarSide * m_view.ringScale();
        const QPointF centre = QRectF(rect()).center();
        painter.drawEllipse(centre, side / 2, side / 2);
    }

private:
    const VoiceCallView& m_view;
};

} // namespace

VoiceCallView::VoiceCallView(QString agentName, std::optional<QString> avatarURL, VoiceCallModel* call, QWidget* parent)
    : QDialog(parent)
    , m_call(call)
{
    m_call->setParent(this);
    m_bridge = new CallPageBridge(*m_call, this);
    setWindowTitle(QStringLiteral("Voice call"));
    setFixedSize(340, 440);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 22, 0, 28);
    column->setSpacing(0);

    // The heading in the small-label style.
    auto* heading = OrvLabel::make(QStringLiteral("Voice call"), this);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The avatar with the ring over it, in room for the ring's swell and its line.
    const int stage = int(std::ceil(avatarSide * ringSwell + 2 * ringLine));
    auto* avatarStage = new QWidget(this);
    avatarStage->setFixedSize(stage, stage);
    m_avatar = new AvatarView(std::move(avatarURL), agentName, avatarSide, true, avatarStage);
    m_avatar->setGeometry((stage - int(avatarSide)) / 2, (stage - int(avatarSide)) / 2, int(avatarSide), int(avatarSide));
    m_ring = new RingOverlay(*this, avatarStage);
    m_ring->setGeometry(0, 0, stage, stage);
    // The stage is taller than the avatar; its room is taken from the gap above the name.
    const int overhang = (stage - int(avatarSide)) / 2;
    column->addWidget(avatarStage, 0, Qt::AlignHCenter);

    auto* name = new ThemedLabel(agentName, AppFonts::inter(18, QFont::DemiBold), Theme::textPrimary, this);
    column->addSpacing(std::max(0, 16 - overhang));
    column->addWidget(name, 0, Qt::AlignHCenter);

    QFont statusFont = AppFonts::mono(11);
    statusFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    statusFont.setCapitalization(QFont::AllUppercase);
    m_status = new ThemedLabel(QString(), statusFont, Theme::textFaint, this);
    m_status->setObjectName(QStringLiteral("callStatus"));
    column->addSpacing(4);
    column->addWidget(m_status, 0, Qt::AlignHCenter);

    m_time = new ThemedLabel(QString(), AppFonts::mono(15, QFont::Medium), Theme::textSecondary, this);
    m_time->setObjectName(QStringLiteral("callTime"));
    m_time->setContentsMargins(0, 10, 0, 0);
    column->addWidget(m_time, 0, Qt::AlignHCenter);

    m_error = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger, this);
    m_error->setObjectName(QStringLiteral("callError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignHCenter);
    m_error->setContentsMargins(24, 8, 24, 0);
    column->addWidget(m_error);
    column->addStretch(1);

    m_hangUp = new HangUpButton(this);
    m_hangUp->setObjectName(QStringLiteral("hangUp"));
    column->addWidget(m_hangUp, 0, Qt::AlignHCenter);

    // The pulse: 0.7 s out and 0.7 s back, eased at both ends, for as long as the employee speaks.
    m_pulseAnimation = new QVariantAnimation(this);
    connect(m_pulseAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pulse = value.toReal();
        m_ring->update();
    });
    // The ring swells only while the window can be seen (not while it is minimised). The
    // window hides as it is destroyed, so the slot reaches the animation alone, never the
    // window (by then only its base remains).
    m_onScreen = new OnScreenWatch(*this, this);
    connect(m_onScreen, &OnScreenWatch::onScreenChanged, m_pulseAnimation,
            [animation = m_pulseAnimation](bool seen) {
                if (!seen && animation->state() == QAbstractAnimation::Running)
                    animation->pause();
                else if (seen && animation->state() == QAbstractAnimation::Paused)
                    animation->resume();
            });

    connect(m_hangUp, &QAbstractButton::clicked, this, [this] {
        m_call->hangup();
        close();
    });
    connect(m_call, &VoiceCallModel::phaseChanged, this, [this] {
        refresh();
        speakingChanged();
        if (m_call->phase() == VoiceCallModel::Phase::ended)
            close();
    });
    connect(m_call, &VoiceCallModel::modeChanged, this, [this] {
        refresh();
        speakingChanged();
    });
    connect(m_call, &VoiceCallModel::elapsedChanged, this, &VoiceCallView::refresh);
    connect(m_call, &VoiceCallModel::errorChanged, this, &VoiceCallView::refresh);
    m_wasSpeaking = speaking();
    refresh();
}

VoiceCallView::~VoiceCallView()
{
    m_call->disconnect(this);
    m_call->hangup();
    // The page goes before the bridge it talks to.
    delete m_page;
    m_page = nullptr;
}

QAbstractButton* VoiceCallView::hangUpButton() const
{
    return m_hangUp;
}

QString VoiceCallView::timeString(qint64 elapsed)
{
    return QStringLiteral("%1:%2").arg(elapsed / 60, 2, 10, QLatin1Char('0')).arg(elapsed % 60, 2, 10, QLatin1Char('0'));
}

bool VoiceCallView::speaking() const
{
    return m_call->phase() == VoiceCallModel::Phase::active && m_call->mode() == VoiceCallModel::speakingMode;
}

QString VoiceCallView::statusText() const
{
    switch (m_call->phase()) {
    case VoiceCallModel::Phase::connecting:
        return QStringLiteral("Connecting\u2026");
    case VoiceCallModel::Phase::active:
        return speaking() ? QStringLiteral("Speaking\u2026") : QStringLiteral("Listening\u2026");
    case VoiceCallModel::Phase::ended:
        return QStringLiteral("Call ended");
    case VoiceCallModel::Phase::failed:
        return QStringLiteral("Call failed");
    }
    return QString();
}

qreal VoiceCallView::ringScale() const
{
    return 1.0 + (ringSwell - 1.0) * m_pulse;
}

qreal VoiceCallView::ringOpacity() const
{
    if (m_call->phase() != VoiceCallModel::Phase::active)
        return 0;
    return 0.9 - (0.9 - 0.35) * m_pulse;
}

void VoiceCallView::refresh()
{
    const auto phase = m_call->phase();
    m_status->setText(statusText());
    m_status->setToken(phase == VoiceCallModel::Phase::active   ? Theme::green
                       : phase == VoiceCallModel::Phase::failed ? Theme::danger
                                                                : Theme::textFaint);
    m_time->setText(timeString(m_call->elapsed()));
    m_time->setVisible(phase == VoiceCallModel::Phase::active);
    m_error->setText(m_call->error().value_or(QString()));
    m_error->setVisible(m_call->error().has_value());
    PlainToolTip::set(*m_hangUp,
                      phase == VoiceCallModel::Phase::failed ? QStringLiteral("Close") : QStringLiteral("Hang up"));
    m_ring->update();
}

void VoiceCallView::speakingChanged()
{
    const bool now = speaking();
    if (now == m_wasSpeaking)
        return;
    m_wasSpeaking = now;
    m_pulseAnimation->stop();
    if (now) {
        // Out and back within one loop: 0 → 1 → 0, each half eased in and out.
        m_pulseAnimation->setDuration(1400);
        m_pulseAnimation->setLoopCount(-1);
        m_pulseAnimation->setEasingCurve(QEasingCurve::Linear);
        m_pulseAnimation->setStartValue(0.0);
        m_pulseAnimation->setEndValue(0.0);
        for (int step = 1; step < 20; ++step) {
            const qreal t = step / 20.0;
            m_pulseAnimation->setKeyValueAt(t, (1 - std::cos(2 * M_PI * t)) / 2);
        }
    } else {
        m_pulseAnimation->setDuration(200);
        m_pulseAnimation->setLoopCount(1);
        m_pulseAnimation->setKeyValues({});
        m_pulseAnimation->setStartValue(m_pulse);
        m_pulseAnimation->setEndValue(0.0);
        m_pulseAnimation->setEasingCurve(QEasingCurve::OutQuad);
    }
    m_pulseAnimation->start();
    if (!m_onScreen->isOnScreen())
        m_pulseAnimation->pause();
}

void VoiceCallView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_begun || m_preview)
        return;
    m_begun = true;
    // The web engine loads with the first call's page, not with the app.
    WebPageFactory* pages = WebPages::factory();
    if (!pages) {
        qWarning("the call page cannot run: %s", qPrintable(WebPages::errorString()));
        m_call->handle({{QStringLiteral("type"), QStringLiteral("error")},
                        {QStringLiteral("message"), VoiceCallModel::startFailedText}});
        return;
    }
    m_page = pages->makeCallPage(*m_bridge, this);
    m_call->begin();
}

void VoiceCallView::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!m_preview)
        m_call->hangup();
}
