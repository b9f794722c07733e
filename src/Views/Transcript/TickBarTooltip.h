#pragma once

#include "Models/Transcript/ChatSection.h"

#include <QWidget>

#include <optional>

class QVariantAnimation;

// The tick bar's floating tooltip: the section's title (11, heavy, one line) over its
// snippet (11, at most two lines) in a 230 × 54 rounded card with a soft shadow. It takes
// no pointer input and fades in and out.
class TickBarTooltip : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 230;
    static constexpr int cardHeight = 54;
    static constexpr int shadowMargin = 16;
    static constexpr int fadeMs = 120;

    explicit TickBarTooltip(QWidget* parent = nullptr);

    // Shows the section (fading in), or fades out with none.
    void showSection(const std::optional<ChatSection>& section);
    const std::optional<ChatSection>& section() const { return m_section; }
    // Shown, or fading in.
    bool isShowing() const { return m_showing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ChatSection> m_section;
    bool m_showing = false;
    double m_opacity = 0;
    QVariantAnimation* m_fade = nullptr;
};
