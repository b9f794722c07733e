/*
 * Draws one service as a clickable row: symbol tile, name above status, and a dot or spinner at
 * the right. Symbol and name are fixed at construction, while setState() applies what can change
 * and skips a state equal to the one drawn. Hover is noted in the enter and leave events and
 * painted as a fill beneath the children.
 */
#include "Views/Channels/ServiceLoginRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int tileSide = 34;
constexpr qreal tileRadius = 9;
constexpr qreal dotSide = 8;

// The service's symbol on a rounded tile of the raised surface.
class IconTile : public QWidget {
public:
    explicit IconTile(const QString& symbol)
    {
        setFixedSize(tileSide, tileSide);
        auto* centre = new QHBoxLayout(this);
        centre->setContentsMargins(0, 0, 0, 0);
        auto* glyph = new SymbolView(symbol, 13, this);
        glyph->setColor(Theme::ink);
        centre->addWidget(glyph, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), tileRadius, tileRadius);
        // The colour is asked for at each paint and not stored, so a repaint picks up the theme's
        // current value.
        p.fillPath(tile, Theme::surfaceHi.on(this));
    }
};

} // namespace

ServiceLoginRow::ServiceLoginRow(const ServiceRowState& state, QWidget* parent)
    : LaidOutButton(parent)
{
    // A default name; OnlineServicesPanel replaces it with "service-" and the id.
    setObjectName(QStringLiteral("serviceLoginRow"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(policy);

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 9, 16, 9);
    line->setSpacing(12);
    auto* tile = new IconTile(state.icon);
    line->addWidget(tile, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* name = new ThemedLabel(state.label, AppFonts::inter(13, QFont::Medium), Theme::textPrimary);
    name->setObjectName(QStringLiteral("serviceName"));
    m_status = new ClampedLabel(QString(), AppFonts::inter(11), Theme::textSecondary, 1);
    m_status->setObjectName(QStringLiteral("serviceStatus"));
    texts->addWidget(name);
    texts->addWidget(m_status);
    // The names take the flexible space; the row's spacing keeps the mark clear of them.
    line->addLayout(texts, 1);

    // The mark's slot keeps its width whichever of the two shows.
    auto* mark = new QWidget;
    auto* markLine = new QHBoxLayout(mark);
    markLine->setContentsMargins(0, 0, 0, 0);
    markLine->setSpacing(0);
    m_dot = new ColorDot(dotSide, Theme::textFaint);
    m_spinner = new ThemedSpinner(Theme::textSecondary, 12);
    m_spinner->hide();
    markLine->addWidget(m_dot, 0, Qt::AlignCenter);
    markLine->addWidget(m_spinner, 0, Qt::AlignCenter);
    // The dot of 8 sits centred in the 12, with 2 free on either side.
    mark->setFixedWidth(12);
    line->addWidget(mark, 0, Qt::AlignVCenter);
    passClicks({tile, name, m_status, mark, m_dot, m_spinner});
    // The tile's glyph is a grandchild of the row and not in the list above, so it is marked here
    // for clicks on it to land on the row.
    for (QWidget* child : tile->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    setState(state);
}

void ServiceLoginRow::setState(const ServiceRowState& state)
{
    // Without m_drawn, a first state equal to m_state's initial value would pass for already
    // drawn, and mark, tooltip and accessible name would never be set.
    if (m_drawn && state == m_state)
        return;
    m_drawn = true;
    m_state = state;
    if (m_status->text() != state.status)
        m_status->setText(state.status);
    m_dot->setToken(markToken(state.state));
    // Exactly one of the two shows. The dot is coloured even while hidden, so it is right as soon
    // as the work ends.
    m_dot->setVisible(!state.busy);
    m_spinner->setVisible(state.busy);
    PlainToolTip::set(*this, state.toolTip);
    setAccessibleName(state.accessibleName);
}

QString ServiceLoginRow::statusText() const
{
    return m_status->text();
}

// isHidden() reads the spinner's own flag, so the answer holds while the row is off screen.
bool ServiceLoginRow::spinnerShown() const
{
    return !m_spinner->isHidden();
}

const ThemeColor& ServiceLoginRow::markToken() const
{
    return markToken(m_state.state);
}

// Returns the theme's token and not a fixed colour. Disconnected leaves the switch and shares the
// faint colour with any value not listed.
const ThemeColor& ServiceLoginRow::markToken(BrowserConnectionState state)
{
    switch (state) {
    case BrowserConnectionState::Pending:
        return Theme::warning;
    case BrowserConnectionState::Connected:
        return Theme::success;
    case BrowserConnectionState::Disconnected:
        break;
    }
    return Theme::textFaint;
}

void ServiceLoginRow::enterEvent(QEnterEvent* event)
{
    LaidOutButton::enterEvent(event);
    m_hover = true;
    update();
}

void ServiceLoginRow::leaveEvent(QEvent* event)
{
    LaidOutButton::leaveEvent(event);
    m_hover = false;
    update();
}

void ServiceLoginRow::paintEvent(QPaintEvent*)
{
    // Without hover nothing is painted and the panel's background shows through.
    if (!m_hover)
        return;
    QPainter p(this);
    QColor fill = Theme::surfaceHi.on(this);
    // At 0.7 the fill lets 30 percent of what lies behind it through.
    fill.setAlphaF(0.7f);
    p.fillRect(rect(), fill);
}
