#pragma once

#include "Views/Widgets/LaidOutButton.h"

#include <QString>

class ClampedLabel;
class QLabel;
class SymbolView;

// One option of a choice between a few, side by side with the others: a symbol tile, the
// title over a subtitle of at most two lines, and a radio mark at the right end. Selected, the
// tile is tinted, the symbol and the 1.5-point outline are `green` and the ring holds a dot.
// The parent decides which card is selected; a click only runs the action.
class SettingsChoiceCard : public LaidOutButton {
    Q_OBJECT
public:
    SettingsChoiceCard(const QString& systemImage, const QString& title, const QString& subtitle, bool selected,
                       QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    ClampedLabel* subtitleLabel() const { return m_subtitle; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
    QWidget* m_tile;
    SymbolView* m_symbol;
    QLabel* m_title;
    ClampedLabel* m_subtitle;
};
