/*
 * Lists what a site's forms collect, one outlined row per collection between a heading and a
 * footnote. Show and hide events tell the model whether the card is on screen, and the model's
 * changed signal leads to sync(), which replaces the rows when the list differs from the one last
 * drawn. The footnote doubles as the marker that new rows are inserted before.
 */
#include "Views/Projects/SiteCollectionsCard.h"

#include "ViewModels/Projects/SiteCollectionsModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One form collection: its state dot, then the table it fills with the attribute a form
// carries, how many rows arrived, when the last came and the columns, and a warning line when
// collecting is off.
class CollectionRow : public QWidget {
public:
    explicit CollectionRow(const SiteCollection& collection)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(9, 9, 9, 9);
        row->setSpacing(8);
        // isActive() drives both this dot's colour and the warning line further down, so the two
        // agree.
        row->addWidget(new ColorDot(7, collection.isActive() ? Theme::success : Theme::warning), 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* first = new QHBoxLayout;
        first->setSpacing(6);
        first->addWidget(new ClampedLabel(SiteCollectionsModel::title(collection), AppFonts::inter(12.5, QFont::Medium),
                                          Theme::textPrimary, 1), 0, Qt::AlignVCenter);
        first->addWidget(new ClampedLabel(SiteCollectionsModel::snippet(collection), AppFonts::mono(8.5),
                                          Theme::textFaint, 1), 0, Qt::AlignVCenter);
        first->addStretch(1);
        texts->addLayout(first);
        auto* second = new QHBoxLayout;
        second->setSpacing(6);
        second->addWidget(new ThemedLabel(SiteCollectionsModel::countText(collection), AppFonts::mono(9),
                                          Theme::textSecondary), 0, Qt::AlignVCenter);
        // The last arrival and the columns get a label only when there is text, because an empty
        // label would still take up the layout's spacing.
        if (const QString last = SiteCollectionsModel::lastText(collection); !last.isEmpty())
            second->addWidget(new ThemedLabel(last, AppFonts::mono(9), Theme::textFaint), 0, Qt::AlignVCenter);
        if (const QString columns = SiteCollectionsModel::columnsText(collection); !columns.isEmpty())
            second->addWidget(new ClampedLabel(columns, AppFonts::mono(9), Theme::textFaint, 1), 0, Qt::AlignVCenter);
        second->addStretch(1);
        texts->addLayout(second);
        if (!collection.isActive())
            texts->addWidget(new ThemedLabel(SiteCollectionsModel::collectingOffText, AppFonts::mono(9), Theme::warning));
        row->addLayout(texts, 1);
        row->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    }

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 8); }
};

} // namespace

SiteCollectionsCard::SiteCollectionsCard(std::unique_ptr<SiteCollectionsModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new ThemedLabel(SiteCollectionsModel::headingText, AppFonts::mono(9, QFont::Bold), Theme::textFaint));
    auto* footnote = new ThemedLabel(SiteCollectionsModel::footnoteText, AppFonts::inter(10.5), Theme::textFaint);
    footnote->setWordWrap(true);
    m_footnote = footnote;
    column->addWidget(m_footnote);
    outer->addWidget(m_body);
    // Only the body is hidden, not the card itself: a hidden card would get no show event, so
    // appear() would not run. It also has to be hidden here, because the first sync() returns
    // early when the model's list is empty and so never reaches its own setVisible().
    m_body->setVisible(false);
    connect(m_model.get(), &SiteCollectionsModel::changed, this, &SiteCollectionsCard::sync);
    sync();
}

// Defined here, where SiteCollectionsModel is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
SiteCollectionsCard::~SiteCollectionsCard() = default;

// Collects the labels at any depth below the row, in the order findChildren() gives them. Widgets
// that don't derive from QLabel are left out.
QStringList SiteCollectionsCard::texts(const QWidget* row)
{
    QStringList out;
    for (const QLabel* label : row->findChildren<QLabel*>())
        out.append(label->text());
    return out;
}

// Runs at each show, not just the first, so the model gets appear() again whenever the card
// returns, paired with disappear() from hideEvent().
void SiteCollectionsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->appear();
}

void SiteCollectionsCard::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->disappear();
}

void SiteCollectionsCard::sync()
{
    // The list is read once: rows are made again only when what they show changed.
    if (m_model->collections() == m_shown)
        return;
    // Kept as a copy, so that the next signal can be compared with what is on screen.
    m_shown = m_model->collections();
    qDeleteAll(m_rows);
    m_rows.clear();
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    for (const SiteCollection& collection : m_shown) {
        auto* row = new CollectionRow(collection);
        // The footnote's index is looked up for each row because every insertion moves it down.
        // With the heading at 0 and the footnote at 1, the first row goes in at 1, the footnote
        // moves to 2, and the second row goes in there, which keeps the model's order.
        column->insertWidget(column->indexOf(m_footnote), row);
        m_rows.append(row);
    }
    m_body->setVisible(!m_rows.isEmpty());
}
