#pragma once

#include "Views/Widgets/ThemedLabel.h"

// The title of a group of remembered facts: in capitals, spaced mono, faint. Groups stand 10
// points apart in a column whose rows stand 6 apart: a title after the first group keeps 4
// more above it.
class MemoryGroupTitle : public ThemedLabel {
    Q_OBJECT
public:
    MemoryGroupTitle(const QString& title, bool firstGroup, QWidget* parent = nullptr);
};
