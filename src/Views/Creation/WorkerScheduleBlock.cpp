/*
 * Shows the flow's trigger and run interval as two menu buttons and writes a choice back to the
 * flow. A menu action calls the flow's setter and does not touch the buttons; the flow's change
 * signals lead to sync(), which reads both values again, relabels the buttons and shows the
 * interval row for a schedule alone. The block keeps no copy of the settings, so changes made
 * elsewhere in the flow appear here too.
 */
#include "Views/Creation/WorkerScheduleBlock.h"

#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A setting's menu button: the capsule with the current choice and a chevron after it.
class MenuCapsule : public OrvOutlineButton {
public:
    static constexpr qreal chevron = 10;
    static constexpr qreal gap = 5;

    // Reserves 10 + 5 = 15 more than the plain button for the chevron and its gap: a text capsule
    // 70 wide becomes 85.
    QSize sizeHint() const override
    {
        const QSize text = OrvOutlineButton::sizeHint();
        return {text.width() + int(chevron + gap), text.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintCapsule(painter);
        painter.setPen(Theme::textPrimary.on(this));
        painter.setFont(font());
        const qreal inset = QFontMetricsF(font()).height() / 2;
        // The inset is kept on both sides. At a width of 100 and a font height of 16 the inset is
        // 8, the text runs from 8 to 77 and the chevron from 82 to 92, leaving 8 on the right.
        const QRectF textBox(inset, 0, width() - 2 * inset - chevron - gap, height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
        Symbols::paint(painter, QRectF(textBox.right() + gap, (height() - chevron) / 2.0, chevron, chevron),
                       u"chevron.down", Theme::textSecondary.on(this));
    }
};

// A row: the setting's name over its hint on the left, its menu button on the right.
QWidget* settingRow(const QString& title, const QString& hint, QPushButton* button)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ThemedLabel(title, AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary));
    texts->addWidget(new ThemedLabel(hint, AppFonts::inter(11.5), Theme::textSecondary));
    // The stretch gives the texts all spare width and so pushes the button to the right edge.
    line->addLayout(texts, 1);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

WorkerScheduleBlock::WorkerScheduleBlock(CreateAgentViewModel& vm, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_trigger(new MenuCapsule)
    , m_interval(new MenuCapsule)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // setMenu() does not take ownership, so the button is made the menu's parent and deletes it.
    auto* triggers = new QMenu(m_trigger);
    // The menu offers three types; a flow already set to "webhook" still gets its proper label
    // from triggerLabel(), though it cannot be picked here.
    for (const QString& type : {QStringLiteral("manual"), QStringLiteral("schedule"), QStringLiteral("chat")}) {
        CreateAgentViewModel* flow = &m_vm;
        connect(triggers->addAction(triggerLabel(type)), &QAction::triggered, this,
                [flow, type] { flow->setTriggerType(type); });
    }
    m_trigger->setMenu(triggers);
    column->addWidget(settingRow(QStringLiteral("Trigger"), QStringLiteral("How the worker starts."), m_trigger));

    auto* intervals = new QMenu(m_interval);
    for (const qint64 minutes : CreateAgentViewModel::intervalChoices()) {
        CreateAgentViewModel* flow = &m_vm;
        connect(intervals->addAction(CreateAgentViewModel::intervalLabel(minutes)), &QAction::triggered, this,
                [flow, minutes] {
                    // Picking the interval already in force makes no call to the flow.
                    if (flow->intervalMinutes() != minutes)
                        flow->setIntervalMinutes(minutes);
                });
    }
    m_interval->setMenu(intervals);
    // The divider and the row share one widget, so hiding it leaves no stray line under the
    // trigger row.
    m_intervalRow = new QWidget;
    auto* intervalColumn = new QVBoxLayout(m_intervalRow);
    intervalColumn->setContentsMargins(0, 0, 0, 0);
    intervalColumn->setSpacing(0);
    intervalColumn->addWidget(new OrvDivider);
    intervalColumn->addWidget(
        settingRow(QStringLiteral("Runs"), QStringLiteral("How often the pipeline runs."), m_interval));
    column->addWidget(m_intervalRow);

    connect(&m_vm, &CreateAgentViewModel::triggerTypeChanged, this, &WorkerScheduleBlock::sync);
    connect(&m_vm, &CreateAgentViewModel::intervalMinutesChanged, this, &WorkerScheduleBlock::sync);
    // The signals report later changes; this first call fills the labels and sets the interval
    // row's visibility.
    sync();
}

bool WorkerScheduleBlock::showsInterval() const
{
    // Reads the row's own hidden flag, so it is right even before the block is on screen.
    return !m_intervalRow->isHidden();
}

QString WorkerScheduleBlock::triggerLabel(const QString& type)
{
    if (type == QLatin1String("schedule"))
        return QStringLiteral("Schedule");
    if (type == QLatin1String("chat"))
        return QStringLiteral("On chat");
    if (type == QLatin1String("webhook"))
        return QStringLiteral("Webhook");
    // An unknown or empty type also reads as "Manual".
    return QStringLiteral("Manual");
}

void WorkerScheduleBlock::sync()
{
    m_trigger->setText(triggerLabel(m_vm.triggerType()));
    m_interval->setText(CreateAgentViewModel::intervalLabel(m_vm.intervalMinutes()));
    m_intervalRow->setVisible(m_vm.triggerType() == QLatin1String("schedule"));
}
