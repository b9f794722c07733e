/*
 * Paints an upload target by hand and gathers file addresses by two routes, a click that ends in
 * pick() and a drop that ends in dropEvent(), both passing their list to the callback given at
 * construction. Two flags steer it: busy, set by the host, changes the symbol, the title and the
 * opacity of the choose text and refuses input, while drop-targeted, set by the drag handlers,
 * changes fill and outline. Their setters repaint when the value really changes, and paintEvent()
 * reads the look through the same accessors that callers can query.
 */
#include "Views/Projects/ProjectFileDropZone.h"

#include "Models/Text/ShownText.h"

#include "ViewModels/Projects/ProjectUploadLimits.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Symbols.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr int paddingX = 13;
constexpr int paddingY = 11;
constexpr int spacing = 11;
constexpr int textSpacing = 3;
constexpr qreal iconPoints = 16;
constexpr qreal radius = 10;

QFont titleFont()
{
    return AppFonts::inter(12.5, QFont::DemiBold);
}
QFont hintFont()
{
    return AppFonts::inter(10.5);
}
QFont chooseFont()
{
    return AppFonts::inter(11, QFont::DemiBold);
}

} // namespace

ProjectFileDropZone::ProjectFileDropZone(Files onFiles, QWidget* parent)
    : QAbstractButton(parent)
    , m_onFiles(std::move(onFiles))
    , m_picker(FilePickers::anyFiles(pickerTitle, pickerAcceptLabel))
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(accessibleNameText);
    setAccessibleDescription(accessibleHintText);
    // The button's clicked signal also covers the Space key, so with strong focus the keyboard
    // reaches the same dialog as the mouse.
    connect(this, &QAbstractButton::clicked, this, &ProjectFileDropZone::pick);
}

void ProjectFileDropZone::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Still a drop target while busy (the hover look shows), so the widget stays enabled and
    // the click is refused in pick().
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void ProjectFileDropZone::setFilePicker(FilePicker picker)
{
    m_picker = std::move(picker);
}

QString ProjectFileDropZone::hint() const
{
    return ProjectUploadLimits::hint();
}

QString ProjectFileDropZone::symbol() const
{
    return m_busy ? QStringLiteral("arrow.triangle.2.circlepath") : QStringLiteral("arrow.down.doc");
}

const ThemeColor& ProjectFileDropZone::fill() const
{
    return m_dropTargeted ? Theme::surfaceHi : Theme::surface;
}

const ThemeColor& ProjectFileDropZone::outline() const
{
    return m_dropTargeted ? Theme::accent : Theme::borderSoft;
}

QSize ProjectFileDropZone::sizeHint() const
{
    // The width is measured with the idle title, so going busy leaves the size hint as it was; a
    // busy title too long for the room is elided when painted.
    const int texts = QFontMetrics(titleFont()).height() + textSpacing + QFontMetrics(hintFont()).height();
    const int width = paddingX + int(iconPoints) + spacing
        + std::max(QFontMetrics(titleFont()).horizontalAdvance(titleText),
                   QFontMetrics(hintFont()).horizontalAdvance(ShownText::line(hint())))
        + spacing + QFontMetrics(chooseFont()).horizontalAdvance(chooseText) + paddingX;
    return {width, std::max(texts, int(iconPoints)) + 2 * paddingY};
}

QSize ProjectFileDropZone::minimumSizeHint() const
{
    // With no minimum width a narrow layout may squeeze the zone; paintEvent() then elides the
    // title and the hint.
    return {0, sizeHint().height()};
}

void ProjectFileDropZone::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, fill().on(this));
    // The dashed border lies inside the shape.
    QPainterPath inside;
    // Moved in by half a unit on each side, the path keeps its 1-wide pen within the box, and the
    // radius shrinks by the same amount so that the corners stay concentric.
    inside.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    QPen dash(outline().on(this), 1);
    dash.setDashPattern({5, 4});
    p.setPen(dash);
    p.drawPath(inside);

    const QRect content = rect().adjusted(paddingX, paddingY, -paddingX, -paddingY);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics hintMetrics(hintFont());
    const QFontMetrics chooseMetrics(chooseFont());

    const qreal iconTop = content.center().y() - iconPoints / 2 + 0.5;
    Symbols::paint(p, QRectF(content.left(), iconTop, iconPoints, iconPoints), symbol(), Theme::accent.on(this));

    const int chooseWidth = chooseMetrics.horizontalAdvance(chooseText);
    const int textLeft = content.left() + int(iconPoints) + spacing;
    // QRect::right() is the last column inside, hence the + 1. In a zone 400 wide the content runs
    // from 13 to 386; with a choose text 80 wide, textLeft is 40 and 387 - 80 - 11 - 40 leaves 256
    // for title and hint. The floor at 0 covers a zone too narrow for all three parts.
    const int textWidth = std::max(0, content.right() + 1 - chooseWidth - spacing - textLeft);
    const int textsHeight = titleMetrics.height() + textSpacing + hintMetrics.height();
    const int textTop = content.top() + (content.height() - textsHeight) / 2;
    p.setFont(titleFont());
    p.setPen(Theme::textPrimary.on(this));
    p.drawText(QRect(textLeft, textTop, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(ShownText::line(title()), Qt::ElideRight, textWidth));
    p.setFont(hintFont());
    p.setPen(Theme::textFaint.on(this));
    p.drawText(QRect(textLeft, textTop + titleMetrics.height() + textSpacing, textWidth, hintMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               hintMetrics.elidedText(ShownText::line(hint()), Qt::ElideRight, textWidth));

    p.setOpacity(chooseOpacity());
    p.setFont(chooseFont());
    p.setPen(Theme::accent.on(this));
    p.drawText(QRect(content.right() + 1 - chooseWidth, content.top(), chooseWidth, content.height()),
               Qt::AlignRight | Qt::AlignVCenter, chooseText);
    // Back to full opacity, or the focus ring would be dimmed along with the choose text while
    // busy.
    p.setOpacity(1);
    FocusRing::paint(p, *this, box, radius);
}

void ProjectFileDropZone::pick()
{
    if (m_busy || !m_picker)
        return;
    // The dialog runs its own event loop: the zone may be gone when it returns.
    const QPointer<ProjectFileDropZone> self(this);
    const QList<QUrl> chosen = m_picker(this);
    // The pointer is tested first, since m_onFiles is a member and must not be read once the zone
    // is gone.
    if (!self || chosen.isEmpty() || !m_onFiles)
        return;
    m_onFiles(chosen);
}

void ProjectFileDropZone::setDropTargeted(bool targeted)
{
    if (targeted == m_dropTargeted)
        return;
    m_dropTargeted = targeted;
    update();
}

void ProjectFileDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return; // ignored: no hover look, no drop
    setDropTargeted(true);
    // Taken so that the hover look and the leave follow; while busy it would be refused.
    event->accept();
    event->setDropAction(m_busy ? Qt::IgnoreAction : event->proposedAction());
}

void ProjectFileDropZone::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_busy)
        event->ignore();
    else
        event->acceptProposedAction();
}

void ProjectFileDropZone::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropTargeted(false);
    QAbstractButton::dragLeaveEvent(event);
}

void ProjectFileDropZone::dropEvent(QDropEvent* event)
{
    // No leave event follows a drop, so the hover look has to end here, whether or not the files
    // are taken.
    setDropTargeted(false);
    const QList<QUrl> urls = event->mimeData()->urls();
    if (m_busy || urls.isEmpty() || !m_onFiles) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_onFiles(urls);
}
