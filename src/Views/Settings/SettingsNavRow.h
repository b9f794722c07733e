#pragma once

#include "Models/Settings/SettingsSection.h"

#include "Views/Widgets/LaidOutButton.h"

class QLabel;
class SymbolView;

// One page of the settings window's list: its symbol, its title and, when it has one, its
// hint below. The shown page's row is filled with `surfaceHi` (hovered too); another row
// under the pointer with `surface`.
class SettingsNavRow : public LaidOutButton {
    Q_OBJECT
public:
    explicit SettingsNavRow(SettingsSection section, QWidget* parent = nullptr);

    SettingsSection section() const { return m_section; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovering; }
    // The fill drawn now: surfaceHi, surface or none (transparent).
    QColor fillColor() const;

    QLabel* titleLabel() const { return m_title; }
    QLabel* hintLabel() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle();

    SettingsSection m_section;
    bool m_selected = false;
    bool m_hovering = false;
    SymbolView* m_symbol;
    QLabel* m_title;
    QLabel* m_hint = nullptr;
};
