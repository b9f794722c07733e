/*
 * Gathers files from a drag or from the file dialog, reduces both to local files through
 * MemoryFileDrop and hands a non-empty batch to the import. An accepted drag switches the hover
 * state on, and a leave or a drop switches it off; that state picks both the headline and the
 * painted colours.
 */
#include "Views/Memory/MemoryFileDropZone.h"

#include "ViewModels/Memory/MemoryFileDrop.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Null data, or a drag without URLs such as selected text, gives an empty list, so the handlers
// need no check of their own.
QList<QUrl> draggedUrls(const QMimeData* data)
{
    return data && data->hasUrls() ? data->urls() : QList<QUrl>();
}

} // namespace

MemoryFileDropZone::MemoryFileDropZone(std::function<void(QList<QUrl>)> import, QWidget* parent)
    : QWidget(parent)
    , m_import(std::move(import))
    , m_picker(FilePickers::files(pickerTitle, pickerAccept, pickerFilters))
{
    setObjectName(QStringLiteral("memoryFileDropZone"));
    setAcceptDrops(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(11, 9, 11, 9);
    row->setSpacing(9);
    auto* symbol = new SymbolView(QStringLiteral("doc.text"), 13);
    symbol->setColor(Theme::textFaint);
    row->addWidget(symbol);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_headline = new ThemedLabel(idleText, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary);
    m_headline->setObjectName(QStringLiteral("memoryDropHeadline"));
    texts->addWidget(m_headline);
    texts->addWidget(new ThemedLabel(QStringLiteral("The text is stored as a memory note named after the file"),
                                     AppFonts::inter(10.5), Theme::textFaint));
    row->addLayout(texts);
    row->addStretch(1);
    row->addSpacing(6);
    m_choose = new CardButton(QStringLiteral("Choose files\u2026"), CardButton::Look::bordered, Theme::accent);
    m_choose->setObjectName(QStringLiteral("memoryChooseFiles"));
    connect(m_choose, &QAbstractButton::clicked, this, &MemoryFileDropZone::pickFiles);
    row->addWidget(m_choose);
}

void MemoryFileDropZone::setBusy(bool busy)
{
    m_choose->setText(busy ? QStringLiteral("Adding\u2026") : QStringLiteral("Choose files\u2026"));
    m_choose->setEnabled(!busy);
}

void MemoryFileDropZone::pickFiles()
{
    // With an empty picker set, the button does nothing instead of throwing.
    if (!m_picker)
        return;
    // The dialog lives beneath the panel's popover, which may close (with this zone)
    // while the dialog is open: the choice still reaches the import.
    const std::function<void(QList<QUrl>)> import = m_import;
    // Copied for the same reason as the import: the picker must not be a member of a zone
    // destroyed while it runs. No member may be used once it has returned.
    const FilePicker picker = m_picker;
    const QList<QUrl> chosen = MemoryFileDrop::localFiles(picker(DialogHost::of(this)));
    if (!chosen.isEmpty() && import)
        import(chosen);
}

void MemoryFileDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Ignoring the enter event keeps Qt from sending this drag's drop here, and the hover look
    // stays off.
    if (!MemoryFileDrop::accepts(draggedUrls(event->mimeData()))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setHover(true);
}

void MemoryFileDropZone::dragLeaveEvent(QDragLeaveEvent* event)
{
    setHover(false);
    QWidget::dragLeaveEvent(event);
}

void MemoryFileDropZone::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the hover state is cleared here, ahead of the early
    // return; otherwise a refused drop would leave the zone highlighted.
    setHover(false);
    // One local file is enough for the drag to be accepted, so the rest are filtered out now: two
    // local files and a web link import as two files.
    const QList<QUrl> files = MemoryFileDrop::localFiles(draggedUrls(event->mimeData()));
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (m_import)
        m_import(files);
}

void MemoryFileDropZone::setHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    m_headline->setText(hover ? hoverText : idleText);
    // The colours are read from m_hover while painting, so the flag alone changes nothing on
    // screen.
    update();
}

void MemoryFileDropZone::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a unit in on each side keeps the 1-wide outline whole. In a zone 200 wide the box runs
    // from 0.5 to 199.5, and the stroke covers 0 to 200.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 11, 11);
    painter.fillPath(shape, (m_hover ? Theme::surfaceHi : Theme::surface).on(this));
    QPen dashes((m_hover ? Theme::accent : Theme::borderSoft).on(this), 1);
    // Dash lengths count in pen widths; at width 1 that is 4 drawn, 3 left open.
    dashes.setDashPattern({4, 3});
    painter.setPen(dashes);
    painter.drawPath(shape);
}
