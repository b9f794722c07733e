/*
 * Builds a strip of member chips over the memory panel of one member and keeps both in step with
 * the switcher. A click on a chip only tells the switcher which id to select; the switcher's
 * changed signal then runs sync(), which does all the updating. There the chips are rebuilt if the
 * entries differ, the current one is marked, and the panel is replaced if it belongs to another
 * member. The chip list and the stored entries run in parallel by index, and the panel and its id
 * are set and cleared together.
 */
#include "Views/Memory/TeamMemoryPanel.h"

#include "Views/Media/AvatarView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One member: the avatar (a rounded square of 16 points) and "@handle" on a capsule, in the
// accent on `Theme.surfaceHi` for the member shown.
class MemberChip : public QAbstractButton {
public:
    // The text is set before the children are made because the accessible name and the visible
    // label both read it back. The entry itself is not kept, so a changed entry needs a new chip.
    explicit MemberChip(const TeamMemorySwitcher::Entry& entry)
    {
        setObjectName(QStringLiteral("teamMemoryChip"));
        setCursor(Qt::PointingHandCursor);
        setText(TeamMemorySwitcher::shownName(entry));
        setAccessibleName(text());
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(9, 5, 9, 5);
        row->setSpacing(5);
        auto* avatar = new AvatarView(entry.avatar, entry.handle, 16, false);
        // The avatar and the label let the mouse through, so a press on either lands on the chip,
        // which is the button.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(avatar);
        m_label = new ThemedLabel(text(), AppFonts::inter(11.5, QFont::DemiBold), Theme::textSecondary);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Marks or unmarks the chip. The label recolours through its token, but the capsule is painted
    // by hand from m_current and so needs the update().
    void setCurrent(bool current)
    {
        m_current = current;
        // The class is local to this file, so the property lets code outside read the state
        // through the meta-object.
        setProperty("current", current);
        m_label->setToken(current ? Theme::accent : Theme::textSecondary);
        update();
    }
    bool isCurrent() const { return m_current; }

    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline is one wide and centred on the path, so the path is moved in by half on each
        // side to keep the whole stroke inside the widget. A chip 26 high gets a frame from 0.5 to
        // 25.5 and a corner radius of 12.5.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
        painter.fillPath(shape, (m_current ? Theme::surfaceHi : Theme::surface).on(this));
        QColor outline = (m_current ? Theme::accent : Theme::borderSoft).on(this);
        if (m_current)
            outline.setAlphaF(0.4f);
        painter.setPen(QPen(outline, 1));
        painter.drawPath(shape);
    }

private:
    ThemedLabel* m_label = nullptr;
    bool m_current = false;
};

} // namespace

TeamMemoryPanel::TeamMemoryPanel(QList<TeamMemorySwitcher::Entry> entries, MemberPanelMaker makePanel, QWidget* parent)
    : QWidget(parent), m_switcher(std::move(entries)), m_makePanel(std::move(makePanel))
{
    setObjectName(QStringLiteral("teamMemoryPanel"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);

    auto* strip = new QWidget;
    m_chipRow = new QHBoxLayout(strip);
    m_chipRow->setContentsMargins(1, 0, 1, 0);
    m_chipRow->setSpacing(6);
    // The stretch takes the surplus width, so a few chips are not spread over the strip.
    m_chipRow->addStretch(1);
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("teamMemorySwitcher"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidgetResizable(true);
    m_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_area->setWidget(strip);
    m_area->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    m_column->addWidget(m_area);
    // With no member panel this stretch keeps the strip at the top; a panel goes in before it.
    m_column->addStretch();

    // The connection serves later changes only, so the first chips and the first panel need the
    // direct call to sync().
    connect(&m_switcher, &TeamMemorySwitcher::changed, this, &TeamMemoryPanel::sync);
    sync();
}

void TeamMemoryPanel::rebuildChips()
{
    // Chips are kept by member: a member listed as before keeps its chip (and a keyboard focus
    // on it, and where the strip is scrolled); a changed member gets a new chip in its place.
    m_chipEntries = m_switcher.entries();
    // The entry's id is the key, and the second function is called for an entry that needs a new
    // chip. It makes nothing but MemberChip objects, which the static casts here and in sync()
    // rely on.
    const QList<QWidget*> chips = KeyedRows::arrange(
        m_chipRow, m_chipEntries, [](const TeamMemorySwitcher::Entry& entry) { return entry.id; },
        [this](const TeamMemorySwitcher::Entry& entry) -> QWidget* {
            auto* chip = new MemberChip(entry);
            // The id is captured by value because the entry is only a reference passed to this
            // call, while the click comes much later.
            connect(chip, &QAbstractButton::clicked, this, [this, id = entry.id] { m_switcher.select(id); });
            return chip;
        });
    m_chips.clear();
    for (QWidget* chip : chips)
        m_chips.append(static_cast<QAbstractButton*>(chip));
    // The strip is as tall as a chip; sideways it scrolls.
    const int tall = m_chips.isEmpty() ? 0 : m_chips.first()->sizeHint().height();
    // The first chip's height stands for the whole strip; when the list has been emptied the strip
    // shrinks to 0.
    m_area->setFixedHeight(tall);
}

// Brings chips and panel in line with the switcher, and may run at any time: with nothing changed
// it only marks the chips again and returns early.
void TeamMemoryPanel::sync()
{
    if (m_chipEntries != m_switcher.entries() || m_chips.size() != m_switcher.entries().size())
        rebuildChips();
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        static_cast<MemberChip*>(m_chips[i])->setCurrent(m_switcher.isCurrent(m_chipEntries[i]));

    const std::optional<TeamMemorySwitcher::Entry> current = m_switcher.currentEntry();
    // With no current entry this is empty and cannot equal the id of a living panel, so the old
    // panel is still removed. Only ids are compared: an entry that changes but keeps its id gets a
    // new chip, while its panel stays.
    const std::optional<QString> wanted = current ? std::optional(current->id) : std::nullopt;
    if (m_panel && wanted == m_panelId)
        return;
    // Another member: the old panel goes with its model and view state. Its confirmed
    // edits hold what they need and run on without it.
    delete m_panel.data();
    // Cleared before the early returns below, so that no id is left without a panel. Deleting the
    // panel has already emptied the QPointer.
    m_panelId.reset();
    if (!current || !m_makePanel)
        return;
    // The maker may return null. Then m_panel stays empty, and the next sync() asks the maker
    // again.
    QWidget* panel = m_makePanel(current->id, TeamMemorySwitcher::shownName(*current));
    if (!panel)
        return;
    m_panel = panel;
    m_panelId = current->id;
    // Index 1 lies between the strip at 0 and the closing stretch. The stretch factor 1 gives the
    // panel the free height, and the insertion makes it a child of this widget.
    m_column->insertWidget(1, panel, 1);
}
