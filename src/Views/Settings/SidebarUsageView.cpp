#include "Views/Settings/SidebarUsageView.h"

#include "ViewModels/Settings/SidebarUsageModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OnScreenWatch.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal cardRadius = 11;
constexpr int barHeight = 6;

// Shared by the figures and their placeholders, so that both are measured in the same font.
QFont figureFont()
{
    return AppFonts::inter(11.5, QFont::DemiBold);
}

// The card behind each face.
class UsageCard : public QWidget {
public:
    UsageCard() = default;

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, cardRadius); }
};

// Half the shorter side is the radius, which keeps the ends circular when the fill is narrower
// than it is high: 3 wide and 6 high gives 1.5, not 3. A rectangle with no width draws nothing, as
// with a progress of 0.
void fillCapsule(QPainter& painter, const QRectF& rect, const QColor& color)
{
    if (rect.width() <= 0)
        return;
    QPainterPath capsule;
    const qreal radius = std::min(rect.height(), rect.width()) / 2;
    capsule.addRoundedRect(rect, radius, radius);
    painter.fillPath(capsule, color);
}

// The loading face's stand-in for a text: a neutral rounded bar as wide as the text would be.
class PlaceholderText : public QWidget {
public:
    // The text is only measured, never drawn. Setting the font on the widget lets the size hint
    // and the painting read the same metrics, and the fixed policy keeps the bar from stretching.
    explicit PlaceholderText(const QString& text) : m_text(text)
    {
        setFont(figureFont());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(m_text), metrics.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetricsF metrics(font());
        // The bar is a little higher than a capital letter and centred in the line. With a cap
        // height of 8.4, for example, it is round(10.4) = 10 high, and in a widget 14 high it
        // starts at 2.
        const qreal h = std::round(metrics.capHeight() + 2);
        QColor tone = Theme::textFaint.on(this);
        tone.setAlphaF(0.35);
        fillCapsule(painter, QRectF(0, (height() - h) / 2, width(), h), tone);
    }

private:
    QString m_text;
};

} // namespace

// The 6-point bar: the track and, from the leading edge, the used share.
class UsageBar : public QWidget {
public:
    // Until setProgress is called with `filled`, only the track is painted; the loading face uses
    // the bar in that state.
    UsageBar()
    {
        setFixedHeight(barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setProgress(double progress, bool filled)
    {
        // Every model signal leads here through sync() while there are figures, so unchanged
        // values return without a repaint.
        if (progress == m_progress && filled == m_filled)
            return;
        m_progress = progress;
        m_filled = filled;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track(rect());
        fillCapsule(painter, track, Theme::surfaceHi.on(this));
        if (!m_filled)
            return;
        QRectF used = track;
        // The progress is a share from 0 to 1 and is used as it comes: 0.25 on a track 200 wide
        // fills 50.
        used.setWidth(track.width() * m_progress);
        // In a right-to-left layout the leading edge is on the right, so the same 50 of 200 run
        // from 150 to 200.
        if (layoutDirection() == Qt::RightToLeft)
            used.moveRight(track.right());
        fillCapsule(painter, used, Theme::green.on(this));
    }

private:
    // The share of the track to fill; it has no effect while m_filled is false.
    double m_progress = 0;
    bool m_filled = false;
};

SidebarUsageView::SidebarUsageView(std::unique_ptr<SidebarUsageModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model))
{
    // The height stays at the layout's hint, so the view does not take spare height from its
    // surroundings.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 10);
    m_card = new UsageCard;
    outer->addWidget(m_card);
    // One face shows at a time; the card is as tall as the face shown.
    auto* faces = new QVBoxLayout(m_card);
    faces->setContentsMargins(0, 0, 0, 0);
    faces->setSpacing(0);

    // The figures.
    m_usageFace = new QWidget;
    auto* usage = new QVBoxLayout(m_usageFace);
    usage->setContentsMargins(12, 11, 12, 11);
    usage->setSpacing(10);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(8);
    m_spent = new ThemedLabel(QString(), figureFont(), Theme::ink);
    m_limit = new ThemedLabel(QString(), figureFont(), Theme::textSecondary);
    figures->addWidget(m_spent, 0, Qt::AlignVCenter);
    // Takes the spare width, so the spent figure keeps to the leading end and the limit to the
    // trailing one.
    figures->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    figures->addWidget(m_limit, 0, Qt::AlignVCenter);
    usage->addLayout(figures);
    m_bar = new UsageBar;
    usage->addWidget(m_bar);
    PlainToolTip::set(*m_usageFace, QStringLiteral("Account-wide monthly usage"));
    faces->addWidget(m_usageFace);

    // Before the first figures: neutral bars where the texts will be.
    m_loadingFace = new QWidget;
    auto* loading = new QVBoxLayout(m_loadingFace);
    loading->setContentsMargins(12, 11, 12, 11);
    loading->setSpacing(10);
    auto* placeholders = new QHBoxLayout;
    // Dashes stand where the amounts will be, which gives the bars roughly the widths of the
    // coming texts.
    placeholders->addWidget(new PlaceholderText(QStringLiteral("spent \u25C6 \u2014")), 0, Qt::AlignVCenter);
    placeholders->addStretch(1);
    placeholders->addWidget(new PlaceholderText(QStringLiteral("\u25C6 \u2014 / mo")), 0, Qt::AlignVCenter);
    loading->addLayout(placeholders);
    loading->addWidget(new UsageBar);
    m_loadingFace->setAccessibleName(QStringLiteral("Loading monthly usage"));
    faces->addWidget(m_loadingFace);

    // No figures: why, and a retry.
    m_errorFace = new QWidget;
    auto* failure = new QHBoxLayout(m_errorFace);
    failure->setContentsMargins(12, 9, 12, 9);
    failure->setSpacing(8);
    m_errorText = new ThemedLabel(QString(), AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary);
    m_errorText->setWordWrap(true);
    failure->addWidget(m_errorText, 1, Qt::AlignVCenter);
    m_retry = new SymbolButton(QStringLiteral("arrow.clockwise"), 11, {24, 24});
    m_retry->setColor(Theme::textSecondary);
    PlainToolTip::set(*m_retry, QStringLiteral("Retry usage"));
    m_retry->setAccessibleName(QStringLiteral("Retry monthly usage"));
    failure->addWidget(m_retry, 0, Qt::AlignVCenter);
    faces->addWidget(m_errorFace);

    // The returned value is held only until the lambda ends. The view learns the outcome from the
    // model's signals below.
    connect(m_retry, &QAbstractButton::clicked, this, [this] { auto refreshing = m_model->refresh(); });
    // All three signals run the same sync(), which reads the model's whole state anew, so the
    // order they arrive in does not matter.
    connect(m_model.get(), &SidebarUsageModel::snapshotChanged, this, &SidebarUsageView::sync);
    connect(m_model.get(), &SidebarUsageModel::loadingChanged, this, &SidebarUsageView::sync);
    connect(m_model.get(), &SidebarUsageModel::errorChanged, this, &SidebarUsageView::sync);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            auto refreshing = m_model->refresh();
    });
    m_watch = new OnScreenWatch(*this, this);
    connect(m_watch, &OnScreenWatch::onScreenChanged, this, [this](bool onScreen) {
        if (onScreen)
            m_model->appear();
        else
            m_model->disappear();
    });
    // Needed before any signal comes: none of the faces has been hidden yet, and without this call
    // all three would stand one above another in the card.
    sync();
}

SidebarUsageView::~SidebarUsageView()
{
    // The watch follows this widget's ancestors: it goes before the widget does.
    delete m_watch;
    // Deleting the watch also takes it off this widget's list of children, so the base destructor
    // does not delete it again. It goes while m_model still exists, which its handler calls.
    m_watch = nullptr;
}

void SidebarUsageView::sync()
{
    // Figures come before everything else: once there is a snapshot it stays on show during a
    // refresh and after a failed one. Without a snapshot, loading comes before the error.
    if (const std::optional<SidebarUsageSnapshot>& snapshot = m_model->snapshot()) {
        m_face = Face::Usage;
        m_spent->setText(snapshot->spentText);
        m_limit->setText(snapshot->limitText);
        m_bar->setProgress(snapshot->progress, true);
        // A single name for the face, with both texts joined by a comma, since the bar itself has
        // no words.
        m_usageFace->setAccessibleName(snapshot->spentText + QStringLiteral(", ") + snapshot->limitText);
    } else if (m_model->isLoading()) {
        m_face = Face::Loading;
    } else {
        m_face = Face::Error;
        // This face also covers a model that has no figures, is not loading and reports no error;
        // the general text then fills in.
        m_errorText->setText(m_model->error().value_or(SidebarUsageModel::unavailableText));
    }
    // m_face holds one value, so exactly one face is visible, and the hidden ones take no space in
    // the card's layout.
    m_usageFace->setVisible(m_face == Face::Usage);
    m_loadingFace->setVisible(m_face == Face::Loading);
    m_errorFace->setVisible(m_face == Face::Error);
}
