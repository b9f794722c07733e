/*
 * Builds a fixed-size panel from a header row, a divider and the caller's content, stacked without
 * gaps. The header sets a painted symbol tile beside the title and, when one is given, the
 * subtitle. Parts are made without a parent and get theirs when the layouts take them in. The
 * panel paints only its background; its children draw the rest.
 */
#include "Views/Widgets/SettingsPanel.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The rounded green square behind the panel's symbol.
class SymbolTile : public QWidget {
public:
    SymbolTile(QString symbol, QWidget* parent = nullptr) : QWidget(parent), m_symbol(std::move(symbol))
    {
        setFixedSize(SettingsPanel::tileSide, SettingsPanel::tileSide);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor wash = Theme::green.on(this);
        // The same green serves twice: at 14 percent for the tile, at full strength for the
        // symbol.
        wash.setAlphaF(0.14f);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 9, 9);
        p.fillPath(tile, wash);
        constexpr qreal points = 14;
        // Centred: with a side of 34 the symbol starts at (34 - 14) / 2 = 10 from each edge.
        const QRectF glyph((width() - points) / 2, (height() - points) / 2, points, points);
        Symbols::paint(p, glyph, m_symbol, Theme::green.on(this));
    }

private:
    QString m_symbol;
};

} // namespace

SettingsPanel::SettingsPanel(const QString& title, const QString& symbol, const std::optional<QString>& subtitle,
                             QSize size, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("settingsPanel"));
    // Qt no longer clears the panel before painting, so paintEvent must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(size);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget;
    // Fixed in height, so the spare height of the panel goes to the content and not to the header.
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(16, 13, 16, 13);
    row->setSpacing(11);
    row->addWidget(new SymbolTile(symbol), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    m_title = new PlainLabel(title);
    m_title->setObjectName(QStringLiteral("settingsPanelTitle"));
    m_title->setWordWrap(true);
    m_title->setFont(AppFonts::inter(14.5, QFont::DemiBold));
    QPalette primary = m_title->palette();
    primary.setColor(QPalette::WindowText, Theme::textPrimary.on(this));
    m_title->setPalette(primary);
    texts->addWidget(m_title);
    // Without a subtitle no label is made, the pointer stays null, and the title alone is centred
    // beside the tile.
    if (subtitle) {
        m_subtitle = new TokenLabel(*subtitle);
        m_subtitle->setObjectName(QStringLiteral("settingsPanelSubtitle"));
        m_subtitle->setFont(AppFonts::mono(10));
        m_subtitle->setTracking(0.4);
        m_subtitle->setColor(Theme::textFaint);
        texts->addWidget(m_subtitle);
    }
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);
    column->addWidget(m_header);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal));

    // The content takes all the height it can; what it cannot take stays below it, on the page
    // colour.
    column->addWidget(content, 1);
    // With a factor of 0 against the content's 1, this spacer grows only once the content has
    // reached its maximum height.
    column->addStretch(0);
}

void SettingsPanel::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
