/*
 * Builds and paints one pickable row and turns keys into clicks or focus moves. The constructor
 * lays out the children from the candidate and the selected flag, which both stay fixed, so a
 * changed pick needs a new row. paintEvent draws the frame from that flag and the focus, and the
 * base button reports the pick through its clicked signal.
 */
#include "Views/Projects/ProjectCandidateRow.h"

#include "Models/Text/OutsideName.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int pictureSide = 28;
constexpr qreal cornerRadius = 10;

} // namespace

ProjectCandidateRow::ProjectCandidateRow(ProjectMemberCandidates::Candidate candidate, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_candidate(std::move(candidate)), m_selected(selected)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    if (m_candidate.ref.kind == ProjectMemberRef::Kind::Team) {
        auto* symbol = new SymbolView(QStringLiteral("person.2.fill"), 14);
        symbol->setColor(Theme::textFaint);
        symbol->setFixedSize(pictureSide, pictureSide);
        row->addWidget(symbol);
    } else {
        row->addWidget(new AvatarView(m_candidate.avatarUrl, m_candidate.title, pictureSide, false));
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new ThemedLabel(m_candidate.title, AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary));
    if (!m_candidate.subtitle.isEmpty())
        texts->addWidget(new ThemedLabel(m_candidate.subtitle, AppFonts::inter(11), Theme::textFaint));
    row->addLayout(texts, 1);
    // m_occupied stays null when the candidate works nowhere else, and occupiedLabel passes that
    // null on.
    if (m_candidate.occupiedBy) {
        m_occupied = new ThemedLabel(QStringLiteral("In ") + OutsideName::inText(*m_candidate.occupiedBy),
                                     AppFonts::mono(10), Theme::warning);
        row->addWidget(m_occupied);
    }
    if (m_selected) {
        auto* check = new SymbolView(QStringLiteral("checkmark.circle.fill"), 14);
        check->setColor(Theme::accent);
        row->addWidget(check);
    }
    // Runs after the last child is added, since findChildren sees only those present. Clicks on a
    // label or picture then land on the row itself, which the button needs to take the press.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProjectCandidateRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // Half a unit inwards on each side puts the middle of a 1-wide line at 0.5, so it covers the
    // first pixel fully instead of being cut at the widget's edge.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    if (m_selected) {
        QColor wash = Theme::accent.on(this);
        wash.setAlphaF(0.08);
        painter.fillPath(frame, wash);
        QColor line = Theme::accent.on(this);
        line.setAlphaF(0.35);
        painter.setPen(QPen(line, 1));
    } else {
        painter.setPen(QPen(Theme::border.on(this), 1));
    }
    // Comes after the selection's pen and replaces it, so a focused row shows the stronger outline
    // whether or not it is picked.
    if (hasFocus())
        painter.setPen(QPen(Theme::accent.on(this), 1.5));
    painter.drawPath(frame);
}

void ProjectCandidateRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return picks the focused row; it does not press the sheet's default button.
        click();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrows walk the tab order, so the rows must follow one another in it; Down passes
        // true, which means forward.
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}
