#pragma once

#include "Views/Widgets/ErrorStrip.h"

#include <QString>

#include <functional>

// Why a section's read failed, in the danger colour (at most three lines of the service's
// reason: a long one never makes the card tall), with a Retry that repeats that read.
// Hidden while there is no text.
class SectionFailureRow : public ErrorStrip {
    Q_OBJECT
public:
    explicit SectionFailureRow(std::function<void()> retry, QWidget* parent = nullptr);
    void setFailure(const QString& text);
    ThemedLabel* text() const { return label(); }
};
