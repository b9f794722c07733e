#include "Views/Projects/CreateProjectWorkingView.h"

#include "Views/Projects/CreateProjectSurface.h"
#include "Views/Widgets/AnimationClock.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/IndeterminateBar.h"
#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

constexpr int chipGap = 10;

// A thin running bar across the width it is given: the splash bar's sweeping pill over a
// faint accent track. It moves only while on screen.
class RunningBar : public QWidget {
public:
    RunningBar() : m_timer(*this, 16)
    {
        setFixedHeight(4);
        m_clock.start();
        m_timer.start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor track = Theme::accent.on(this);
        track.setAlphaF(0.14f);
        const QRectF bar(0, 0.5, width(), 3);
        IndeterminateBar::paint(painter, bar, IndeterminateBar::offsetAt(m_clock.elapsed() / 1000.0), track);
    }

private:
    OnScreenTimer m_timer;
    AnimationClock m_clock;
};

// A rounded tile with a symbol (or a number) on it in the accent colour.
QWidget* tile(int side, qreal radius, qreal tint, QWidget* content)
{
    auto* box = new CreateProjectSurface({Theme::accent, tint, Theme::accent, 0, radius});
    box->setFixedSize(side, side);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(content, 0, Qt::AlignCenter);
    return box;
}

QWidget* symbolTile(const QString& symbol, qreal points, int side, qreal radius, qreal tint)
{
    auto* mark = new SymbolView(symbol, points);
    mark->setColor(Theme::accent);
    return tile(side, radius, tint, mark);
}

CardText* wrapped(const QString& text, const QFont& font, const ThemeColor& token)
{
    return new CardText(text, font, token);
}

// One chip: a symbol tile beside the label (upper case) over the value.
QWidget* detailChip(const QString& label, const QString& value, const QString& symbol)
{
    auto* chip = new CreateProjectSurface({Theme::surface, 0.58, Theme::border, 1, 13});
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(9);
    row->addWidget(symbolTile(symbol, 12, 28, 9, 0.09), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new ThemedLabel(label.toUpper(), AppFonts::mono(9, QFont::Bold), Theme::textFaint));
    texts->addWidget(wrapped(value, AppFonts::inter(11.5, QFont::DemiBold), Theme::textSecondary));
    row->addLayout(texts, 1);
    return chip;
}

// The chip's width with its value on one line.
int naturalWidth(const QString& label, const QString& value)
{
    const int text = std::max(QFontMetrics(AppFonts::mono(9, QFont::Bold)).horizontalAdvance(label.toUpper()),
                              QFontMetrics(AppFonts::inter(11.5, QFont::DemiBold)).horizontalAdvance(value));
    return 10 + 28 + 9 + text + 10;
}

} // namespace

CreateProjectWorkingView::CreateProjectWorkingView(const CreateProjectWorkingText& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setAccessibleName(m_text.accessibilityLabel());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(18, 17, 18, 13);
    header->setSpacing(12);
    auto* sparkle = new SymbolView(QStringLiteral("sparkles"), 14);
    sparkle->setColor(Theme::accent);
    header->addWidget(tile(40, 12, 0.11, sparkle));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(new ThemedLabel(m_text.title, AppFonts::system(14, QFont::Bold), Theme::textPrimary));
    titles->addWidget(wrapped(m_text.detail, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary));
    header->addLayout(titles, 1);
    auto* badge = new CreateProjectSurface({Theme::accent, 0.09, Theme::accent, 0, 100});
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(9, 5, 9, 5);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(new ThemedSpinner(Theme::accent, 11));
    badgeRow->addWidget(
        new ThemedLabel(QStringLiteral("In progress"), AppFonts::system(10.5, QFont::Bold), Theme::accent));
    header->addWidget(badge, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(18, 0, 18, 0);
    barRow->addWidget(new RunningBar);
    column->addLayout(barRow);

    auto* stepsRow = new QHBoxLayout;
    stepsRow->setContentsMargins(18, 15, 18, 0);
    auto* steps = new CreateProjectSurface({Theme::surface, 0.5, Theme::border, 1, 15});
    auto* stepColumn = new QVBoxLayout(steps);
    stepColumn->setContentsMargins(12, 5, 12, 5);
    stepColumn->setSpacing(0);
    for (qsizetype i = 0; i < m_text.steps.size(); ++i) {
        const CreateProjectWorkingText::Step& step = m_text.steps.at(i);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(10);
        const QString number = QString::asprintf("%02d", int(i + 1));
        m_badges.append(number);
        row->addWidget(tile(28, 9, 0.10, new ThemedLabel(number, AppFonts::mono(9.5, QFont::Bold), Theme::accent)), 0,
                       Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new ThemedLabel(step.title, AppFonts::system(12.5, QFont::DemiBold), Theme::textPrimary));
        texts->addWidget(wrapped(step.detail, AppFonts::inter(11.5), Theme::textSecondary));
        row->addLayout(texts, 1);
        stepColumn->addLayout(row);
        if (i + 1 < m_text.steps.size()) {
            auto* divider = new CreateProjectSurface({Theme::border, 0.7, Theme::border, 0, 0});
            divider->setFixedHeight(1);
            auto* indent = new QHBoxLayout;
            indent->setContentsMargins(40, 0, 0, 0);
            indent->addWidget(divider);
            stepColumn->addLayout(indent);
        }
    }
    stepsRow->addWidget(steps);
    column->addLayout(stepsRow);

    m_chips = new QBoxLayout(QBoxLayout::LeftToRight);
    m_chips->setContentsMargins(18, 10, 18, 0);
    m_chips->setSpacing(chipGap);
    m_chipWidgets = {detailChip(QStringLiteral("Using"), m_text.evidence, QStringLiteral("doc.text.magnifyingglass")),
                     detailChip(QStringLiteral("Next"), m_text.next, QStringLiteral("arrow.right.circle"))};
    for (QWidget* chip : std::as_const(m_chipWidgets))
        m_chips->addWidget(chip, 1, Qt::AlignTop);
    column->addLayout(m_chips);

    column->addSpacing(14);
    auto* footer = new CreateProjectSurface({Theme::surface, 0.34, Theme::border, 0, 0});
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(18, 12, 18, 12);
    footerRow->setSpacing(8);
    auto* shield = new SymbolView(QStringLiteral("checkmark.shield.fill"), 13);
    shield->setColor(Theme::green);
    footerRow->addWidget(shield);
    footerRow->addWidget(wrapped(QStringLiteral("Nothing is created until you confirm Review."),
                                 AppFonts::inter(11, QFont::DemiBold), Theme::textSecondary),
                         1);
    footerRow->addSpacing(8);
    auto* usually = new ThemedLabel(QStringLiteral("Usually under a minute"), AppFonts::inter(10.5, QFont::DemiBold),
                                    Theme::textFaint);
    usually->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    footerRow->addWidget(usually);
    auto* footerLine = new CreateProjectSurface({Theme::border, 1, Theme::border, 0, 0});
    footerLine->setFixedHeight(1);
    column->addWidget(footerLine);
    column->addWidget(footer);
    syncChips();
}

bool CreateProjectWorkingView::fitsSideBySide(int width, int first, int second)
{
    return first + chipGap + second <= width;
}

bool CreateProjectWorkingView::chipsSideBySide() const
{
    return m_chips->direction() == QBoxLayout::LeftToRight;
}

QStringList CreateProjectWorkingView::badgeTexts() const
{
    return m_badges;
}

void CreateProjectWorkingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncChips();
}

void CreateProjectWorkingView::syncChips()
{
    const QMargins margins = m_chips->contentsMargins();
    const int available = width() - margins.left() - margins.right();
    const bool side = fitsSideBySide(available, naturalWidth(QStringLiteral("Using"), m_text.evidence),
                                     naturalWidth(QStringLiteral("Next"), m_text.next));
    m_chips->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_chips->setSpacing(side ? chipGap : 8);
}
