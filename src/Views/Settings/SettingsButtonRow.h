#pragma once

#include "Views/Widgets/LaidOutButton.h"

#include <QString>

#include <optional>

class QLabel;
class SymbolView;

// A whole-width clickable row of a settings card: the title (and an optional description)
// on the left, a symbol at the right end. The pointer over it fills it with `surfaceHi` at
// once, cut to the card's corners; the destructive role only colours the title and the
// symbol `danger`.
class SettingsButtonRow : public LaidOutButton {
    Q_OBJECT
public:
    enum class Role { None, Destructive };

    SettingsButtonRow(const QString& title, const std::optional<QString>& description, const QString& systemImage,
                      Role role = Role::None, QWidget* parent = nullptr);

    Role role() const { return m_role; }
    bool isHovered() const { return m_hovering; }
    // Shows the hover fill as if the pointer were over the row (the gallery's hovered row).
    void setHovered(bool hovering);

    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }
    SymbolView* symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Role m_role;
    bool m_hovering = false;
    QLabel* m_title;
    QLabel* m_description = nullptr;
    SymbolView* m_symbol;
};
