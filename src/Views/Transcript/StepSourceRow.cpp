/*
 * Lays out one clickable capsule per source, side by side, each opening its address when clicked.
 * A chip paints its own background and host name, while the site icon is a child widget placed by
 * hand. The text's left offset, 7 + 14 + 4 = 25, is used by both the size hint and the painting,
 * so the two must change together.
 */
#include "Views/Transcript/StepSourceRow.h"

#include "Models/Text/ShownText.h"

#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Media/SiteFaviconIcon.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

// One source: icon and host on a soft capsule.
class SourceChip : public QAbstractButton {
public:
    SourceChip(const StepSource& source, QWidget* parent) : QAbstractButton(parent), m_host(source.host)
    {
        setCursor(Qt::PointingHandCursor);
        PlainToolTip::set(*this, source.url.toString());
        setFont(AppFonts::system(10.5, QFont::DemiBold));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(7 + 14 + 4, 3, 7, 3);
        m_icon = new SiteFaviconIcon(source.host, 14, this);
        m_icon->move(7, 0);
        // A copy, since `source` is a reference that may be gone by the time of a click.
        const QUrl url = source.url;
        connect(this, &QAbstractButton::clicked, this, [url] { AddressOpener::open(url); });
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // A host 60 wide in a font 16 high asks for 92 by 22.
        return QSize(7 + 14 + 4 + metrics.horizontalAdvance(ShownText::line(m_host)) + 7,
                     std::max(14, metrics.height()) + 6);
    }

protected:
    // Centres the icon at each new size: a height of 22 puts it at y = 4.
    void resizeEvent(QResizeEvent*) override { m_icon->setGeometry(7, (height() - 14) / 2, 14, 14); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so that the 1-wide outline is not cut off at the widget's
        // edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
        QColor fill = Theme::surfaceHi.on(this);
        fill.setAlphaF(0.6);
        p.fillPath(capsule, fill);
        p.setPen(QPen(Theme::borderSoft.on(this), 1));
        p.drawPath(capsule);
        p.setPen(Theme::textSecondary.on(this));
        p.setFont(font());
        const QRect textRect = rect().adjusted(7 + 14 + 4, 0, -7, 0);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(ShownText::line(m_host), Qt::ElideRight, textRect.width()));
        FocusRing::paint(p, *this, r, r.height() / 2);
    }

private:
    QString m_host;
    SiteFaviconIcon* m_icon = nullptr;
};

} // namespace

StepSourceRow::StepSourceRow(QList<StepSource> sources, QWidget* parent) : QWidget(parent), m_sources(std::move(sources))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Reads the member, as `sources` has already been moved from.
    for (const StepSource& source : std::as_const(m_sources)) {
        auto* chip = new SourceChip(source, this);
        m_chips.append(chip);
        layout->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // Takes the spare width, so the chips stay together at the leading edge.
    layout->addStretch(1);
    // Many sources stay on one row: chips shrink rather than wrap.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}
