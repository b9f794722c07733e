#include "Views/Cards/ChatApprovalCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/FocusRing.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

struct Look {
    const ThemeColor* color;
    const ThemeColor* background;
    const ThemeColor* border;
};

Look lookOf(ApprovalCardContent::Look look)
{
    switch (look) {
    case ApprovalCardContent::Look::approved:
        return {&Theme::success, &Theme::successSurface, &Theme::successBorder};
    case ApprovalCardContent::Look::rejected:
        return {&Theme::textSecondary, &Theme::surface, &Theme::border};
    case ApprovalCardContent::Look::open:
        return {&Theme::warning, &Theme::actionSurface, &Theme::actionBorder};
    case ApprovalCardContent::Look::applying:
    case ApprovalCardContent::Look::other:
        break;
    }
    return {&Theme::warning, &Theme::successSurface, &Theme::successBorder};
}

// The status symbol in a 30-point circle of its colour at 12 %.
class StatusBadge : public QWidget {
public:
    StatusBadge(const QString& symbol, const ThemeColor& color, QWidget* parent)
        : QWidget(parent), m_symbol(symbol), m_color(color)
    {
        setFixedSize(30, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor wash = m_color.on(this);
        wash.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawEllipse(rect());
        Symbols::paint(p, QRectF(8, 8, 14, 14), m_symbol, m_color.on(this));
    }

private:
    QString m_symbol;
    ThemeColor m_color;
};

// "Review details · N" with its disclosure mark, in the accent.
class DisclosureButton : public QAbstractButton {
public:
    DisclosureButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setText(text);
        setCheckable(true);
        setFont(AppFonts::inter(11.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return QSize(16 + metrics.horizontalAdvance(text()), metrics.height() + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = Theme::accent.on(this);
        const int side = 11;
        const QRectF mark(0, (height() - side) / 2.0, side, side);
        Symbols::paint(p, mark, isChecked() ? u"chevron.down" : u"chevron.right", accent);
        p.setPen(accent);
        p.setFont(font());
        p.drawText(rect().adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        FocusRing::paint(p, *this, QRectF(rect()), 4);
    }
};

QWidget* detailRows(const QStringList& lines, QWidget* parent)
{
    auto* list = new QWidget(parent);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 7, 0, 0);
    column->setSpacing(7);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(7);
        auto* number = new CardText(QString::number(i + 1) + QLatin1Char('.'), AppFonts::mono(10.5, QFont::DemiBold),
                                    Theme::textFaint, list);
        number->setFixedWidth(18);
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row->addWidget(number, 0, Qt::AlignTop);
        auto* line = new CardText(lines.at(i), AppFonts::inter(11.5), Theme::textSecondary, list);
        line->setSelectable(true);
        row->addWidget(line, 1, Qt::AlignTop);
        column->addLayout(row);
    }
    return list;
}

} // namespace

ChatApprovalCardView::ChatApprovalCardView(Inputs inputs, QWidget* parent)
    : ChatCardFrame(parent), m_in(std::move(inputs)), m_content(ApprovalCardContent::of(m_in.message, m_in.presentation.title))
{
    const Look look = lookOf(m_content.look);
    setShape(14);
    setFill(*look.background);
    setOutline(*look.border);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(13, 13, 13, 13);
    column->setSpacing(12);

    // Header: badge, chip and time over the title, spinner while busy.
    auto* header = new QHBoxLayout;
    header->setSpacing(11);
    header->addWidget(new StatusBadge(m_content.statusIcon, *look.color, this), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(7);
    QFont chipFont = AppFonts::mono(9.5, QFont::DemiBold);
    chipFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.05);
    auto* chip = new CardText(chipText(), chipFont, *look.color, this);
    chip->setOneLine();
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chipRow->addWidget(chip);
    if (m_in.metaLabel) {
        auto* time = new CardText(*m_in.metaLabel, AppFonts::inter(10.5), Theme::textFaint, this);
        time->setOneLine();
        time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        chipRow->addWidget(time);
    }
    chipRow->addStretch(1);
    titles->addLayout(chipRow);
    titles->addWidget(new CardText(m_content.title, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary, this));
    header->addLayout(titles, 1);
    header->addSpacing(8);
    if (m_in.busy) {
        m_spinner = new ThemedSpinner(Theme::warning, 14, this);
        header->addWidget(m_spinner, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    if (!m_content.summary.isEmpty()) {
        m_summary = new CardText(m_content.summary, AppFonts::inter(12.5), Theme::textSecondary, this);
        m_summary->setSelectable(true);
        column->addWidget(m_summary);
    }

    if (!m_content.details.isEmpty()) {
        auto* disclosure = new QVBoxLayout;
        disclosure->setSpacing(0);
        m_toggle = new DisclosureButton(QStringLiteral("Review details \u00B7 ") + QString::number(m_content.details.size()),
                                        this);
        connect(m_toggle, &QAbstractButton::toggled, this, [this](bool on) { setExpanded(on); });
        disclosure->addWidget(m_toggle);
        m_details = detailRows(m_content.details, this);
        m_details->hide();
        disclosure->addWidget(m_details);
        column->addLayout(disclosure);
    }

    if (m_in.error && !m_in.error->isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        auto* icon = new SymbolView(QStringLiteral("exclamationmark.circle.fill"), 12, this);
        icon->setColor(Theme::danger);
        row->addWidget(icon, 0, Qt::AlignTop);
        m_error = new CardText(*m_in.error, AppFonts::inter(11.5, QFont::Medium), Theme::danger, this);
        row->addWidget(m_error, 1);
        column->addLayout(row);
    }

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    if (m_content.isOpen()) {
        m_approve = new CardButton(QStringLiteral("Approve"), CardButton::Look::prominent, Theme::accent, this);
        m_reject = new CardButton(QStringLiteral("Reject"), CardButton::Look::bordered, Theme::textPrimary, this);
        connect(m_approve, &CardButton::clicked, this, [this] {
            if (m_in.onDecision)
                m_in.onDecision(ApprovalDecision::approve);
        });
        connect(m_reject, &CardButton::clicked, this, [this] {
            if (m_in.onDecision)
                m_in.onDecision(ApprovalDecision::reject);
        });
        m_approve->setEnabled(!m_in.busy);
        m_reject->setEnabled(!m_in.busy);
        bottom->addWidget(m_approve);
        bottom->addWidget(m_reject);
    } else if (m_content.createdAgentID) {
        m_openAgent = new CardButton(QStringLiteral("Open employee"), CardButton::Look::bordered, Theme::accent, this);
        connect(m_openAgent, &CardButton::clicked, this, [this] {
            if (m_in.onOpenAgent)
                m_in.onOpenAgent(*m_content.createdAgentID);
        });
        bottom->addWidget(m_openAgent);
    } else {
        auto* icon = new SymbolView(m_content.statusIcon, 12, this);
        icon->setColor(*look.color);
        bottom->addWidget(icon);
        m_outcome = new CardText(m_content.statusLabel, AppFonts::inter(11.5, QFont::DemiBold), *look.color, this);
        m_outcome->setOneLine();
        bottom->addWidget(m_outcome);
    }
    bottom->addStretch(1);
    column->addLayout(bottom);
    setAccessibleName(m_content.title);
}

void ChatApprovalCardView::setExpanded(bool expanded)
{
    if (!m_details || expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_toggle->setChecked(expanded);
    m_details->setVisible(expanded);
    layout()->invalidate();
    updateGeometry();
}

QString ChatApprovalCardView::chipText() const
{
    return m_content.isOpen() ? QStringLiteral("APPROVAL REQUIRED") : QStringLiteral("APPROVAL RESOLVED");
}

const ThemeColor& ChatApprovalCardView::statusColor() const
{
    return *lookOf(m_content.look).color;
}

QString ChatApprovalCardView::outcomeText() const
{
    return m_outcome ? m_outcome->text() : QString();
}

QString ChatApprovalCardView::errorText() const
{
    return m_error ? m_error->text() : QString();
}

QVariant ChatApprovalCardView::rowViewState() const
{
    return m_expanded ? QVariant(true) : QVariant();
}

void ChatApprovalCardView::restoreRowViewState(const QVariant& state)
{
    setExpanded(state.toBool());
}
