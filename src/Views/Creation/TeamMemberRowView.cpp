/*
 * Builds one member's row from the draft in the constructor; after that the row changes by folding
 * and unfolding its details. A click on the header calls setExpanded(), which measures the details
 * and animates from the current angle to 0 or 90 degrees. Each step goes through turn(), which
 * stores the angle, repaints the chevron and caps the details' height in proportion. settle() ends
 * the run by lifting the cap and leaving the details shown or hidden. With reduced motion, or
 * while the row is not visible, setExpanded() calls turn() and settle() directly and starts no
 * animation.
 */
#include "Views/Creation/TeamMemberRowView.h"

#include "Models/Creation/DraftReviewText.h"
#include "Models/Teams/GroupSlug.h"
#include "Models/Foundation/NonEmpty.h"
#include "Models/Creation/WorkContractRow.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Creation/ContractRowView.h"
#include "Views/Creation/DraftChip.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/FocusRing.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The header: a plain button whose whole rectangle is clickable; its contents are laid out
// inside it and let clicks through.
class HeaderButton : public QAbstractButton {
public:
    HeaderButton()
    {
        setCursor(Qt::PointingHandCursor);
        // Its contents are labels, not button text: with a window background they draw in
        // their own text colours (a button background would give them ButtonText).
        setBackgroundRole(QPalette::Window);
        // As narrow as its contents can go (a button would hold to the width of its hint).
        setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    // Needs a layout, unlike the hints above; hasHeightForWidth() answers false without one, so
    // ask that first.
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

protected:
    // The labels and the avatar are child widgets that draw themselves, which leaves the focus
    // ring as the button's own painting.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        FocusRing::paint(painter, *this, QRectF(rect()), 8);
    }
};

// "chevron.right", turned a quarter down while the row is unfolded.
class Chevron : public QWidget {
public:
    // Keeps a reference to the row and reads the angle from it at each paint, so turn() has to do
    // no more than request a repaint.
    explicit Chevron(const TeamMemberRowView& row) : m_row(row) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre before rotating, so the glyph turns about its own middle;
        // its 9 by 9 box is therefore given around (0, 0).
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(m_row.chevronAngle());
        Symbols::paint(painter, QRectF(-4.5, -4.5, 9, 9), u"chevron.right", Theme::textFaint.on(this));
    }

private:
    const TeamMemberRowView& m_row;
};

} // namespace

TeamMemberRowView::TeamMemberRowView(const TeamMemberDraft& member, QWidget* parent)
    : QWidget(parent)
    , m_member(member)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    // The header.
    m_header = new HeaderButton;
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(12);
    const QString seed = DraftReviewText::memberAvatarSeed(member);
    m_avatar = new AvatarView(GroupSlug::dicebearURL(seed), seed, 34, false);
    header->addWidget(m_avatar, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    nameLine->addWidget(new ThemedLabel(DraftReviewText::memberHandle(member), AppFonts::mono(11.5, QFont::DemiBold),
                                        Theme::accent));
    // Without a role m_roleTag stays null, and callers of roleTag() have to expect that.
    if (nonEmpty(member.role)) {
        m_roleTag = DraftChip::tag(*member.role, Theme::textSecondary, true);
        nameLine->addWidget(m_roleTag);
    }
    if (nonEmpty(member.responseLanguage))
        nameLine->addWidget(DraftChip::tag(*member.responseLanguage, Theme::textFaint, false));
    nameLine->addStretch();
    m_chevron = new Chevron(*this);
    nameLine->addWidget(m_chevron);
    lines->addLayout(nameLine);
    if (nonEmpty(member.out)) {
        auto* out = new ThemedLabel(QStringLiteral("\u2192 ") + *member.out, AppFonts::inter(12), Theme::textPrimary);
        out->setWordWrap(true);
        lines->addWidget(out);
    }
    if (nonEmpty(member.boundaries)) {
        auto* limits = new ThemedLabel(QStringLiteral("Not their job: ") + *member.boundaries, AppFonts::inter(11),
                                       Theme::textFaint);
        limits->setWordWrap(true);
        lines->addWidget(limits);
    }
    header->addLayout(lines, 1);
    m_header->setAccessibleName(nonEmpty(member.role)
                                    ? DraftReviewText::memberHandle(member) + QStringLiteral(", ") + *member.role
                                    : DraftReviewText::memberHandle(member));
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    column->addWidget(m_header);

    // The complete skills.
    const QList<GeneratedSkill> skills = DraftReviewText::completeSkills(member.skills);
    // With no complete skills the chip row is not created at all; showsChips() and chipNames()
    // rely on m_chips staying null then.
    if (!skills.isEmpty()) {
        m_chips = new QWidget;
        auto* flow = new FlowLayout(6, 6, Qt::AlignLeft, m_chips);
        // 46 is the avatar's 34 plus the header's spacing of 12, so the chips line up with the
        // text beside the avatar. The details below use the same indent.
        flow->setContentsMargins(46, 0, 0, 0);
        for (const GeneratedSkill& skill : skills)
            flow->addWidget(DraftChip::skill(skill, 11, 9, 4));
        column->addWidget(m_chips);
    }

    // The details, folded at first.
    m_details = new QWidget;
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(46, 0, 0, 0);
    details->setSpacing(12);
    // These rows are added directly to m_details because detailRows() looks no deeper than its
    // direct children.
    for (const WorkContractRow& row : qxWorkContractRows(member.workProfile))
        details->addWidget(new ContractRowView(row.label, row.value));
    if (DraftReviewText::memberHasKnowledge(member))
        details->addWidget(new ContractRowView(QStringLiteral("Knowledge"), DraftReviewText::memberKnowledgeLine(member)));
    if (member.builtinTools && !member.builtinTools->isEmpty())
        details->addWidget(new ContractRowView(QStringLiteral("Tools"), member.builtinTools->join(QStringLiteral(" \u00B7 "))));
    if (nonEmpty(member.systemPrompt)) {
        // The prompt sits in a plain widget of its own instead of a ContractRowView, which keeps
        // it out of detailRows().
        auto* prompt = new QWidget;
        auto* promptColumn = new QVBoxLayout(prompt);
        promptColumn->setContentsMargins(0, 0, 0, 0);
        promptColumn->setSpacing(3);
        promptColumn->addWidget(
            new ThemedLabel(QStringLiteral("SYSTEM PROMPT"), ContractRowView::captionFont(9.5, 0.7), Theme::textFaint));
        auto* box = new ChatCardFrame;
        box->setShape(11);
        box->setFill(Theme::surfaceHi);
        box->setOutline(Theme::surfaceHi);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(10, 10, 10, 10);
        auto* text = new ThemedLabel({}, AppFonts::mono(10.5), Theme::textSecondary);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ContractRowView::setSpacedText(*text, *member.systemPrompt, 10.5, 2);
        boxColumn->addWidget(text);
        promptColumn->addWidget(box);
        details->addWidget(prompt);
    }
    // Matches the starting values of m_expanded (false) and m_angle (0), so the first click
    // unfolds.
    m_details->setVisible(false);
    column->addWidget(m_details);

    m_turn.setDuration(150);
    m_turn.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { turn(value.toReal()); });
    // A run stopped midway does not emit finished, so reversing a turn does not settle the details
    // halfway.
    connect(&m_turn, &QVariantAnimation::finished, this, &TeamMemberRowView::settle);
}

void TeamMemberRowView::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    // Held as a qreal because QVariantAnimation interpolates between values of one type, and the
    // start value m_angle is a qreal too.
    const qreal target = expanded ? 90 : 0;
    m_turn.stop();
    // turn() may cap the details using a height that was never measured or is out of date;
    // settle() removes that cap at once, so the height does not matter on this path.
    if (MotionPreference::reduceMotion() || !isVisible()) {
        turn(target);
        settle();
        return;
    }
    // The details open from no height to their full height as the chevron turns down, and
    // close the same way back.
    const QMargins margins = layout()->contentsMargins();
    // The width the details get inside the row's margins: a row 500 wide leaves 500 - 16 - 16 =
    // 468. It is clamped at 0 for a row narrower than its margins.
    const int width = std::max(0, this->width() - margins.left() - margins.right());
    QLayout* details = m_details->layout();
    // Wrapped text grows taller as the row gets narrower, so the height is measured again at each
    // animated fold or unfold.
    m_detailsHeight =
        details->hasHeightForWidth() ? details->totalHeightForWidth(width) : details->totalSizeHint().height();
    // Sets the cap for the current angle before the details are shown. Opening from 0 thus starts
    // at no height instead of flashing at full size, and closing from 90 replaces the lifted cap
    // with the measured height.
    turn(m_angle);
    m_details->setVisible(true);
    // Starting at the current angle lets a click in mid-turn reverse without a jump: stopped at 45
    // while opening, the row closes from 45 to 0, again over the full duration.
    m_turn.setStartValue(m_angle);
    m_turn.setEndValue(target);
    m_turn.start();
}

void TeamMemberRowView::turn(qreal angle)
{
    m_angle = angle;
    m_chevron->update();
    // With details 200 high, an angle of 45 allows 200 * 45 / 90 = 100, and 90 allows all 200.
    m_details->setMaximumHeight(qRound(m_detailsHeight * angle / 90));
}

void TeamMemberRowView::settle()
{
    // Without lifting the cap, details left open could not grow when a narrower row wraps their
    // text onto more lines.
    m_details->setMaximumHeight(QWIDGETSIZE_MAX);
    m_details->setVisible(m_expanded);
}

bool TeamMemberRowView::showsDetails() const
{
    // Asks whether the details themselves are hidden, so the answer holds even while the row's
    // window is not on screen. During a closing turn it stays true until settle() hides them.
    return !m_details->isHidden();
}

QStringList TeamMemberRowView::chipNames() const
{
    QStringList names;
    if (m_chips) {
        for (DraftChip* chip : m_chips->findChildren<DraftChip*>(Qt::FindDirectChildrenOnly))
            names << chip->text();
    }
    return names;
}

QList<std::pair<QString, QString>> TeamMemberRowView::detailRows() const
{
    QList<std::pair<QString, QString>> rows;
    for (ContractRowView* row : m_details->findChildren<ContractRowView*>(Qt::FindDirectChildrenOnly))
        rows.append({row->label(), row->value()});
    return rows;
}
