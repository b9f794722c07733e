#pragma once

#include "Views/Widgets/ThemedLabel.h"

// What a memory panel's section shows while it has nothing: its text centred across the
// full width in the secondary colour, wrapping onto as many lines as it needs, with 20
// points above and below.
class MemoryPlaceholder : public ThemedLabel {
    Q_OBJECT
public:
    explicit MemoryPlaceholder(const QString& text, QWidget* parent = nullptr);
};
