/*
 * Builds the row of one result file: an icon tile, a title above a meta line, and a round download
 * button. A click on the card goes to the `openDocument` action and a click on the button to
 * `saveFile`; the row itself neither opens nor writes anything. Both actions work from the row's
 * own copy of the item.
 */
#include "Views/Memory/ResultFileRow.h"

#include "Models/Memory/MemoryDocRows.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The icon as text, centred on a 30 × 30 tile of `Theme.surfaceHi` with corners of radius 8.
class IconTile : public QWidget {
public:
    explicit IconTile(QString icon) : m_icon(std::move(icon)) { setFixedSize(30, 30); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(tile, Theme::surfaceHi.on(this));
        QFont emoji = font();
        emoji.setPointSizeF(14);
        painter.setFont(emoji);
        painter.setPen(Theme::textPrimary.on(this));
        painter.drawText(rect(), Qt::AlignCenter, m_icon);
    }

private:
    QString m_icon;
};

// The download symbol on a 24-point circle of `Theme.surfaceHi`; the circle takes the clicks.
class DownloadButton : public QAbstractButton {
public:
    DownloadButton()
    {
        setFixedSize(24, 24);
        setCursor(Qt::PointingHandCursor);
        const QString tip = QStringLiteral("Download as .md file");
        PlainToolTip::set(*this, tip);
        setAccessibleName(tip);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surfaceHi.on(this));
        painter.drawEllipse(QRectF(rect()));
        // Twelve points wide with six on each side, which centres the symbol in the 24-point
        // circle.
        const QRectF glyph(QPointF(6, 6), QSizeF(12, 12));
        Symbols::paint(painter, glyph, u"arrow.down.to.line", Theme::textSecondary.on(this));
    }
    // Limits the button to its circle, whose centre is (12, 12). A press at (2, 2) gives 100 + 100
    // = 200, more than 144, and misses; one at (12, 1) gives 121 and hits. QAbstractButton ignores
    // a press that misses, so it passes on to the row.
    bool hitButton(const QPoint& pos) const override
    {
        const QPointF d = QPointF(pos) - QRectF(rect()).center();
        return d.x() * d.x() + d.y() * d.y() <= 12.0 * 12.0;
    }
};

} // namespace

// The base class is constructed before `m_item`, so the click handler captures `this` and reads
// the item only when it runs. It must not be called during construction. The actions are copied
// into the lambdas, as `actions` itself ends with the constructor.
ResultFileRow::ResultFileRow(ResultFileItem item, Actions actions, QWidget* parent)
    : MemoryRowCard(
          [this, open = actions.openDocument] {
              // An action may be left unset; the click then does nothing.
              if (open)
                  open(MemoryDocSelection::forResultFile(m_item));
          },
          parent),
      m_item(std::move(item))
{
    setObjectName(QStringLiteral("resultFileRow"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(9, 9, 9, 9);
    line->setSpacing(9);
    line->addWidget(new IconTile(MemoryDocRows::resultIcon(m_item)));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ClampedLabel(MemoryDocRows::resultTitle(m_item), AppFonts::inter(12, QFont::DemiBold),
                               Theme::textPrimary, 1);
    m_title->setObjectName(QStringLiteral("resultFileTitle"));
    texts->addWidget(m_title);
    m_meta = new ClampedLabel(MemoryDocRows::resultMeta(m_item), AppFonts::inter(10.5), Theme::textSecondary, 1);
    m_meta->setObjectName(QStringLiteral("resultFileMeta"));
    // An empty meta line keeps its place.
    m_meta->setMinimumHeight(QFontMetrics(m_meta->font()).height());
    texts->addWidget(m_meta);
    // The texts take all spare width, which pushes the button to the right edge.
    line->addLayout(texts, 1);
    line->addSpacing(8);

    auto* download = new DownloadButton;
    download->setObjectName(QStringLiteral("resultFileDownload"));
    // Passes on the item's full content with the file name; where it is saved is up to the action.
    connect(download, &QAbstractButton::clicked, this, [this, save = actions.saveFile] {
        if (save)
            save(MemoryDocRows::resultFileName(m_item), m_item.content);
    });
    m_download = download;
    line->addWidget(download);
}
