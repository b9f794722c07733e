/*
 * Builds a collapsible section from a title toggle and a callback that supplies the body. A press
 * reaches setExpanded() through the toggle's clicked signal and other code may call it directly;
 * both ways leave the toggle's checked state and m_expanded in agreement. The body is made at the
 * first opening and afterwards only hidden and shown, so it keeps its state.
 */
#include "Views/Workers/WorkerDisclosure.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int chevronSide = 12;
constexpr int chevronGap = 4;

// The title behind a chevron that points right while closed and down while open.
class DisclosureToggle : public QAbstractButton {
public:
    explicit DisclosureToggle(const QString& title)
    {
        setText(title);
        setCheckable(true);
        setFont(AppFonts::inter(11.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // A title 100 wide gives 12 + 4 + 100 + 2 = 118. paintEvent() starts the text at the same
        // 12 + 4, so a change to one needs the other.
        return {chevronSide + chevronGap + metrics.horizontalAdvance(text()) + 2, metrics.height() + 4};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = Theme::accent.on(this);
        Symbols::paint(painter, QRectF(0, (height() - chevronSide) / 2.0, chevronSide, chevronSide),
                       isChecked() ? u"chevron.down" : u"chevron.right", accent);
        painter.setPen(accent);
        painter.setFont(font());
        painter.drawText(rect().adjusted(chevronSide + chevronGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        FocusRing::paint(painter, *this, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4);
    }
};

} // namespace

WorkerDisclosure::WorkerDisclosure(const QString& title, std::function<QWidget*()> makeContent, QWidget* parent)
    : QWidget(parent)
    , m_makeContent(std::move(makeContent))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(6);
    m_toggle = new DisclosureToggle(title);
    m_toggle->setObjectName(QStringLiteral("disclosureToggle"));
    m_column->addWidget(m_toggle, 0, Qt::AlignLeft);
    // clicked comes from a press and not from setChecked(), so the setChecked() call in
    // setExpanded() does not come back here.
    connect(m_toggle, &QAbstractButton::clicked, this, [this](bool checked) { setExpanded(checked); });
}

QString WorkerDisclosure::title() const
{
    return m_toggle->text();
}

void WorkerDisclosure::setExpanded(bool expanded)
{
    m_expanded = expanded;
    if (m_toggle->isChecked() != expanded)
        m_toggle->setChecked(expanded);
    // An empty callback leaves just the toggle, which still changes state.
    if (expanded && !m_content && m_makeContent) {
        m_content = m_makeContent();
        m_column->addWidget(m_content);
    }
    if (m_content)
        m_content->setVisible(expanded);
}
