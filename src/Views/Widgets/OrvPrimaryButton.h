#pragma once

#include "Views/Widgets/OrvCapsuleButton.h"

#include <optional>

// The filled call-to-action: the label in white, bold 13, on the brand gradient in a capsule,
// stretched to the width it is given, with a violet shadow. `lookEnabled` changes only the
// look (half opacity and a fainter shadow when false); it follows isEnabled() unless set.
class OrvPrimaryButton : public OrvCapsuleButton {
    Q_OBJECT
public:
    explicit OrvPrimaryButton(const QString& text = {}, QWidget* parent = nullptr);

    bool lookEnabled() const { return m_lookEnabled.value_or(isEnabled()); }
    void setLookEnabled(bool enabled);
    // Back to following isEnabled().
    void resetLookEnabled();

    static constexpr qreal pressedOpacity = 0.88;
    static constexpr qreal disabledOpacity = 0.5;
    static constexpr qreal shadowOpacity = 0.28;
    static constexpr qreal disabledShadowOpacity = 0.1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateShadow();
    std::optional<bool> m_lookEnabled;
};
