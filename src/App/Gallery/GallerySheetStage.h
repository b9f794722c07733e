#pragma once

#include <QWidget>

class KeyEntrySheet;

// A sheet drawn in the middle of the page colour under a light scrim, as it shows over its
// window: the gallery's picture of a modal sheet.
class GallerySheetStage : public QWidget {
public:
    // Takes the sheet in, as a plain child.
    explicit GallerySheetStage(KeyEntrySheet* sheet);

protected:
    void paintEvent(QPaintEvent* event) override;
};
