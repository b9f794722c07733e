/*
 * Builds the label stacks that the Strategy cards are put together from. Single labels come from
 * text, titled pairs from labelled, and decisionsPanel composes both into one framed surface,
 * adding each block only when its data is present. The widgets are made without a parent, so the
 * caller has to put them in a layout or own them some other way.
 */
#include "Views/Strategy/StrategyBlocks.h"

#include "ViewModels/Strategy/StrategyTexts.h"
#include "Views/Strategy/StrategySurface.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

namespace StrategyBlocks {

namespace {

QVBoxLayout* stack(QWidget* box, int spacing)
{
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QFont heading()
{
    return AppFonts::mono(8.5, QFont::Bold);
}

} // namespace

ThemedLabel* text(const QString& text, const QFont& font, const ThemeColor& token, bool wraps)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setWordWrap(wraps);
    return label;
}

QWidget* labelled(const QString& title, const QString& value, const ThemeColor& tone)
{
    auto* box = new QWidget;
    QVBoxLayout* column = stack(box, 2);
    column->addWidget(text(title.toUpper(), heading(), Theme::textFaint));
    column->addWidget(text(value, AppFonts::inter(12.5), tone));
    return box;
}

QWidget* decisionsPanel(const StrategyDecisions& decisions)
{
    // The qualified name picks the surface's look of the same name; it is not a call back into
    // this function.
    auto* panel = new StrategySurface(StrategySurface::decisionsPanel());
    QVBoxLayout* column = panel->column();
    for (const StrategyDecisions::Line& line : decisions.lines())
        column->addWidget(labelled(line.title, line.value, Theme::textPrimary));
    if (decisions.proof)
        column->addWidget(labelled(StrategyTexts::proofTitle, decisions.proof->line(), Theme::success));
    // Growth without a target leaves out today's figures as well, since both lines sit under this
    // one test.
    if (decisions.growth && decisions.growth->target) {
        column->addWidget(labelled(StrategyTexts::growthTitle,
                                   StrategyTexts::growthLine(*decisions.growth, *decisions.growth->target),
                                   Theme::textPrimary));
        column->addWidget(text(StrategyTexts::todayLine(*decisions.growth), AppFonts::mono(9.5), Theme::textFaint));
    }
    if (!decisions.notDoing.isEmpty()) {
        auto* box = new QWidget;
        QVBoxLayout* list = stack(box, 2);
        list->addWidget(text(StrategyTexts::notDoingTitle, heading(), Theme::textFaint));
        // Every entry shows, repeated texts too.
        for (const QString& entry : decisions.notDoing)
            list->addWidget(text(QStringLiteral("\u00B7 ") + entry, AppFonts::inter(12), Theme::textSecondary));
        column->addWidget(box);
    }
    if (!decisions.unknowns.isEmpty()) {
        auto* box = new QWidget;
        QVBoxLayout* list = stack(box, 4);
        list->addWidget(text(StrategyTexts::unknownsTitle, heading(), Theme::textFaint));
        for (const StrategyDecisions::Unknown& unknown : decisions.unknowns) {
            // Each question gets its own box, so it stays 1 point from its cheap test while
            // separate questions stand 4 points apart.
            auto* item = new QWidget;
            QVBoxLayout* lines = stack(item, 1);
            lines->addWidget(text(unknown.question, AppFonts::inter(12), Theme::textPrimary));
            if (!unknown.cheapTest.isEmpty())
                lines->addWidget(text(QStringLiteral("cheap test: ") + unknown.cheapTest, AppFonts::mono(9.5),
                                      Theme::textFaint));
            list->addWidget(item);
        }
        column->addWidget(box);
    }
    return panel;
}

// The search goes through the whole tree under `root`, button titles included, but only as it
// stands now. Labels added later, such as content a disclosure makes when it opens, are not
// reached, so the place of this call in a card's constructor matters.
void makeSelectable(QWidget& root)
{
    for (ThemedLabel* label : root.findChildren<ThemedLabel*>())
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace StrategyBlocks
