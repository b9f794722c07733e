#include "Views/Transcript/TickBarTooltip.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

TickBarTooltip::TickBarTooltip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(cardWidth + 2 * shadowMargin, cardHeight + 2 * shadowMargin);
    hide();
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(fadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toDouble();
        update();
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_showing)
            hide();
    });
}

void TickBarTooltip::showSection(const std::optional<ChatSection>& section)
{
    const bool showing = section.has_value();
    if (section)
        m_section = section;
    update();
    if (showing == m_showing)
        return;
    m_showing = showing;
    m_fade->stop();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(showing ? 1.0 : 0.0);
    if (showing) {
        show();
        raise();
    }
    m_fade->start();
}

void TickBarTooltip::paintEvent(QPaintEvent*)
{
    if (!m_section)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    const QRectF card(shadowMargin, shadowMargin, cardWidth, cardHeight);
    QPainterPath shape;
    shape.addRoundedRect(card, 10, 10);
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.18f);
    DropShadow::paint(p, shape, shadow, 12, QPointF(0, 4));
    p.fillPath(shape, Theme::elev.on(this));
    p.setPen(QPen(Theme::border.on(this), 1));
    p.drawPath(shape);

    const QRectF content = card.adjusted(10, 7, -10, -7);
    const QFont titleFont = AppFonts::inter(11, QFont::Black);
    const QFont snippetFont = AppFonts::inter(11);
    const QFontMetricsF titleMetrics(titleFont);
    p.setFont(titleFont);
    p.setPen(Theme::textPrimary.on(this));
    p.drawText(QRectF(content.left(), content.top(), content.width(), titleMetrics.height()),
               Qt::AlignLeft | Qt::AlignTop,
               titleMetrics.elidedText(ShownText::line(m_section->title), Qt::ElideRight, content.width()));

    // The snippet: at most two lines, the second cut with an ellipsis.
    p.setFont(snippetFont);
    p.setPen(Theme::textSecondary.on(this));
    const QFontMetricsF metrics(snippetFont);
    double y = content.top() + titleMetrics.height() + 2;
    const QString snippet = ShownText::lines(m_section->snippet, 2);
    QTextLayout layout(snippet, snippetFont);
    layout.beginLayout();
    for (int line = 0; line < 2; ++line) {
        QTextLine text = layout.createLine();
        if (!text.isValid())
            break;
        text.setLineWidth(content.width());
        QString part = snippet.mid(text.textStart(), text.textLength());
        if (line == 1 && text.textStart() + text.textLength() < snippet.size())
            part = metrics.elidedText(snippet.mid(text.textStart()), Qt::ElideRight, content.width());
        p.drawText(QRectF(content.left(), y, content.width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   part.trimmed());
        y += metrics.height();
    }
    layout.endLayout();
}
