/*
 * Takes a sheet in as an embedded child, centres it with a layout and paints its backdrop.
 */
#include "GallerySheetStage.h"

#include "Views/Settings/KeyEntrySheet.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>

GallerySheetStage::GallerySheetStage(KeyEntrySheet* sheet)
{
    // Qt::Widget drops the window flags, so the layout can place the sheet inside the stage.
    sheet->setParent(this, Qt::Widget);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sheet, 0, Qt::AlignCenter);
}

void GallerySheetStage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::bg.on(this));
    QColor scrim(Qt::black);
    scrim.setAlphaF(0.18);
    painter.fillRect(rect(), scrim);
}
