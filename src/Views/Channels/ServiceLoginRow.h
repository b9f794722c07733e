#pragma once

#include "ViewModels/Channels/ServiceRowState.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/Theme.h"

class ColorDot;
class ClampedLabel;
class ThemedSpinner;

// One online service in the services panel: the service's symbol on a tile, its name and,
// under it, its host, "Browser open — sign-in not verified" or "Signed in", then a grey, amber
// or green dot, or a small spinner while its own sign-in is being opened. The whole row takes
// the click, and is never disabled; the raised surface shows under the pointer.
class ServiceLoginRow : public LaidOutButton {
    Q_OBJECT
public:
    // The row of the service `state` names, drawn in that state.
    explicit ServiceLoginRow(const ServiceRowState& state, QWidget* parent = nullptr);

    const QString& serviceId() const { return m_state.id; }
    // Draws the state only where it differs from what is drawn (the service stays the same).
    void setState(const ServiceRowState& state);
    const ServiceRowState& rowState() const { return m_state; }

    QString statusText() const;
    bool spinnerShown() const;
    // The colour token of the state's dot.
    const ThemeColor& markToken() const;
    bool isHovered() const { return m_hover; }

    static const ThemeColor& markToken(BrowserConnectionState state);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ServiceRowState m_state;
    ClampedLabel* m_status;
    ColorDot* m_dot;
    ThemedSpinner* m_spinner;
    bool m_hover = false;
    bool m_drawn = false;
};
