/*
 * Builds one row per stage, with a marker and a name, joined by thin connector lines, either
 * stacked as a rail or side by side as a strip. The constructor creates the rows once and files
 * each marker and name label in a map under its stage. From then on `setProgress` looks them up
 * there and changes only status, weight and colour, so the layout itself is never rebuilt.
 */
#include "Views/Creation/CreateStageRail.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Creation/CreateStageMarker.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A 1-point line of the soft border colour.
class Connector : public QWidget {
public:
    // A width above 1 is an upper limit, so the strip's connectors can shrink when space is short.
    // A width of 1 is fixed, which keeps the rail's vertical line from being stretched or lost.
    Connector(int width, int height)
    {
        setFixedHeight(height);
        if (width > 1)
            setMaximumWidth(width);
        else
            setFixedWidth(width);
        setSizePolicy(width > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::borderSoft.on(this)); }
};

} // namespace

CreateStageRail::CreateStageRail(Form form, const CreateFlowProgress& progress, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    const bool rail = form == Form::rail;
    // The cast gives both branches of the conditional a common type; the two layout classes have
    // none by themselves.
    QBoxLayout* layout = rail ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    if (rail) {
        setFixedWidth(railWidth);
        layout->setContentsMargins(18, 18, 18, 18);
        layout->setSpacing(5);
        auto* create = new ThemedLabel(QStringLiteral("CREATE"), AppFonts::mono(9.5, QFont::Bold), Theme::textFaint);
        QFont font = create->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        create->setFont(font);
        layout->addWidget(create);
        // The spacer adds to the layout's own spacing of 5, so 3 more makes a gap of 8 below the
        // heading.
        layout->addSpacing(8 - 5);
    } else {
        setFixedHeight(stripHeight);
        layout->setContentsMargins(18, 0, 18, 0);
        layout->setSpacing(8);
    }
    // The order of this list is the order on screen.
    const QList<CreateFlowStage>& stages = CreateFlowStages::allCases;
    for (qsizetype i = 0; i < stages.size(); ++i) {
        const CreateFlowStage stage = stages[i];
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, rail ? 6 : 0, 0, rail ? 6 : 0);
        line->setSpacing(rail ? 10 : 5);
        // Pending is only a starting value; `setProgress` at the end of the constructor sets the
        // real one.
        auto* marker = new CreateStageMarker(CreateFlowStageStatus::Pending, !rail);
        line->addWidget(marker, 0, Qt::AlignVCenter);
        auto* name = new ThemedLabel(CreateFlowStages::rawValue(stage), AppFonts::inter(rail ? 12.5 : 10.5),
                                     Theme::textFaint);
        if (rail) {
            auto* texts = new QVBoxLayout;
            texts->setSpacing(1);
            texts->addWidget(name);
            texts->addWidget(new ThemedLabel(subtitle(stage), AppFonts::inter(9.5), Theme::textFaint));
            line->addLayout(texts);
            line->addStretch();
        } else {
            line->addWidget(name);
        }
        row->setAccessibleName(CreateFlowStages::rawValue(stage));
        layout->addWidget(row);
        // `setProgress` dereferences what it finds in these maps, so every stage in `allCases`
        // needs an entry in both.
        m_markers.insert(stage, marker);
        m_names.insert(stage, name);
        // Connectors stand between stages only: five stages get four, and none follows the last.
        if (i + 1 < stages.size()) {
            if (rail) {
                auto* connector = new QHBoxLayout;
                // The marker is 20 wide and starts at the row's left edge, so a 1-point line
                // indented by 9 runs under its middle.
                connector->setContentsMargins(9, 0, 0, 0);
                connector->addWidget(new Connector(1, 9));
                connector->addStretch();
                layout->addLayout(connector);
            } else {
                // The connectors share the spare width until each is 22 wide; the stretch after
                // the last stage takes what is left.
                layout->addWidget(new Connector(22, 1), 1, Qt::AlignVCenter);
            }
        }
    }
    layout->addStretch();
    if (rail) {
        auto* note = new QHBoxLayout;
        note->setSpacing(6);
        auto* shield = new SymbolView(QStringLiteral("lock.shield"), 11);
        shield->setColor(Theme::textFaint);
        note->addWidget(shield, 0, Qt::AlignTop);
        auto* text = new ThemedLabel(QStringLiteral("Draft first. Nothing runs until you hire."), AppFonts::inter(9.5),
                                     Theme::textFaint);
        text->setWordWrap(true);
        note->addWidget(text, 1);
        layout->addLayout(note);
    }
    // Must come after the loop, once both maps are filled.
    setProgress(progress);
}

QString CreateStageRail::subtitle(CreateFlowStage stage)
{
    switch (stage) {
    case CreateFlowStage::Brief:
        return QStringLiteral("Outcome and context");
    case CreateFlowStage::Design:
        return QStringLiteral("Role, skills, knowledge");
    case CreateFlowStage::Details:
        return QStringLiteral("Focused questions");
    case CreateFlowStage::Review:
        return QStringLiteral("Confirm the draft");
    case CreateFlowStage::Ready:
        return QStringLiteral("Hire and open");
    }
    // Reached only by a value outside the enumerators, which gets an empty subtitle.
    return {};
}

void CreateStageRail::setProgress(const CreateFlowProgress& progress)
{
    for (CreateFlowStage stage : CreateFlowStages::allCases) {
        const CreateFlowStageStatus status = progress.status(stage);
        m_markers.value(stage)->setStatus(status);
        ThemedLabel* name = m_names.value(stage);
        const bool active = status == CreateFlowStageStatus::Active;
        // Starts from the label's own font so that the form's size, 12.5 or 10.5, survives the
        // change of weight.
        QFont font = name->font();
        font.setWeight(active ? QFont::DemiBold : QFont::Medium);
        name->setFont(font);
        // Completed and active names share the strong colour, and the weight tells them apart.
        // Pending and skipped names are both faint; their markers show the difference.
        name->setToken(active || status == CreateFlowStageStatus::Completed ? Theme::textPrimary : Theme::textFaint);
    }
}

void CreateStageRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor surface = Theme::surface.on(this);
    // At 45 % the background behind the rail shows through.
    surface.setAlphaF(0.45);
    painter.fillRect(rect(), surface);
}
