/*
 * Builds the settings page list once, with a row for each section under its group's heading, and
 * afterwards only shows, hides and marks those widgets. Typing in the search field runs the
 * filter, which sets the visibility of headings and rows from the search result. Clicks go out as
 * signals and change nothing here; the holder answers by calling setSelection. The rows and
 * headings are kept in hashes by section and group, while the order shown comes from the lists of
 * all groups and sections.
 */
#include "Views/Settings/SettingsSidebar.h"

#include "Models/Settings/SettingsSearch.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThinScrollBar.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// "← Back to app": the whole padded row clicks.
class BackButton : public LaidOutButton {
public:
    // The padding belongs to the button's own layout, so it lies inside the area that clicks. The
    // stretch at the end lets the button span the column while the arrow and label keep to the
    // leading side.
    explicit BackButton(QWidget* parent)
        : LaidOutButton(parent)
    {
        setText(QStringLiteral("Back to app"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 10);
        row->setSpacing(8);
        auto* arrow = new SymbolView(QStringLiteral("arrow.left"), 12, this);
        arrow->setColor(Theme::textSecondary);
        auto* label = new ThemedLabel(text(), AppFonts::inter(13, QFont::Medium), Theme::textSecondary, this);
        row->addWidget(arrow);
        row->addWidget(label);
        row->addStretch(1);
        passClicks({arrow, label});
    }
};

} // namespace

SettingsSidebar::SettingsSidebar(SettingsSection selection, QWidget* parent)
    : QWidget(parent)
{
    setMinimumWidth(minimumWidth);
    setMaximumWidth(maximumWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(28);
    m_back = new BackButton(this);
    column->addWidget(m_back);
    connect(m_back, &QAbstractButton::clicked, this, &SettingsSidebar::backRequested);

    // The search field: a magnifying glass and the field in a rounded, outlined box.
    auto* searchRow = new QWidget;
    auto* inside = new QHBoxLayout(searchRow);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(7);
    auto* glass = new SymbolView(QStringLiteral("magnifyingglass"), 12, searchRow);
    glass->setColor(Theme::textFaint);
    inside->addWidget(glass);
    m_search = new ThemedLineEdit(QStringLiteral("Search settings\u2026"), AppFonts::inter(13), searchRow);
    // The box around the row draws the outline; the field's own frame would make a second one
    // inside it.
    m_search->setFrame(false);
    inside->addWidget(m_search, 1);
    auto* box = new FieldBox(searchRow, QMargins(10, 7, 10, 7), 8, Theme::surface, Theme::border, this);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(12, 0, 12, 4);
    boxRow->addWidget(box);
    column->addLayout(boxRow);
    // textChanged also fires when the text is set from code, so a query put in through
    // searchField() filters just as a typed one does.
    connect(m_search, &QLineEdit::textChanged, this, &SettingsSidebar::filter);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 0);
    rows->setSpacing(1);
    // Groups come in their listed order, and within a group the sections keep the order of
    // SettingsSections::all(). Each section's group must be among SettingsGroups::all(): otherwise
    // it gets no row here, and shownSections looks rows up without a check.
    for (SettingsGroup group : SettingsGroups::all()) {
        auto* heading = new ThemedLabel(SettingsGroups::heading(group), AppFonts::inter(11, QFont::Medium),
                                        Theme::textFaint, list);
        heading->setContentsMargins(18, 15, 18, 4);
        m_headings.insert(group, heading);
        rows->addWidget(heading);
        for (SettingsSection section : SettingsSections::all()) {
            if (SettingsSections::info(section).group != group)
                continue;
            auto* row = new SettingsNavRow(section, list);
            row->setSelected(section == selection);
            m_rows.insert(section, row);
            // The side padding is in a layout around the row and has no height of its own, so a
            // row hidden by the search leaves no gap for it.
            auto* padded = new QHBoxLayout;
            padded->setContentsMargins(8, 0, 8, 0);
            padded->addWidget(row);
            rows->addLayout(padded);
            // The section is captured by value, since the loop variable is gone by the time of a
            // click. The mark does not move here: it waits for setSelection, which
            // SettingsWindowView::select calls.
            connect(row, &QAbstractButton::clicked, this, [this, section] { Q_EMIT sectionChosen(section); });
        }
    }
    m_noResults = new ThemedLabel(QString(), AppFonts::inter(12), Theme::textFaint, list);
    m_noResults->setWordWrap(true);
    m_noResults->setContentsMargins(18, 14, 18, 0);
    m_noResults->hide();
    rows->addWidget(m_noResults);
    // Takes the spare height, so that a short or filtered list stays at the top instead of
    // spreading out.
    rows->addStretch(1);
    rows->addSpacing(16);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

void SettingsSidebar::setSelection(SettingsSection section)
{
    // Goes over hidden rows too, so the mark is already right when a search is cleared.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        it.value()->setSelected(it.key() == section);
}

QString SettingsSidebar::query() const
{
    return m_search->text();
}

void SettingsSidebar::filter()
{
    const QString query = m_search->text();
    // One search answers for all groups; the loop then takes each group's share of it. A group
    // with nothing kept loses its heading along with its rows, so no heading stands over an empty
    // list.
    const SettingsSearch::Found found = SettingsSearch::find(query);
    for (SettingsGroup group : SettingsGroups::all()) {
        const QList<SettingsSection> kept = found.in(group);
        m_headings.value(group)->setVisible(!kept.isEmpty());
        for (SettingsSection section : SettingsSections::all())
            if (SettingsSections::info(section).group == group)
                m_rows.value(section)->setVisible(kept.contains(section));
    }
    // The text is cleared as well as hidden, so the label never keeps the message of an earlier
    // query.
    m_noResults->setText(found.none ? SettingsSearch::noResultsText(query) : QString());
    m_noResults->setVisible(found.none);
}

QList<SettingsSection> SettingsSidebar::shownSections() const
{
    QList<SettingsSection> shown;
    // isVisibleTo asks whether the row would show if the sidebar did, so the answer holds before
    // the window is opened; isVisible would give an empty list then. Walking all() gives the
    // order, which the hash does not keep.
    for (SettingsSection section : SettingsSections::all())
        if (m_rows.value(section)->isVisibleTo(this))
            shown << section;
    return shown;
}

QStringList SettingsSidebar::shownHeadings() const
{
    QStringList shown;
    for (SettingsGroup group : SettingsGroups::all())
        if (m_headings.value(group)->isVisibleTo(this))
            shown << m_headings.value(group)->text();
    return shown;
}

QSize SettingsSidebar::sizeHint() const
{
    // Only the width is set, at 258; the height is still the layout's. Beside a stretching
    // neighbour, as in the settings window, the sidebar keeps this width.
    return {idealWidth, QWidget::sizeHint().height()};
}

void SettingsSidebar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
