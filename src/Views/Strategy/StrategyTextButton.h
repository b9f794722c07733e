#pragma once

#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QString>

class SymbolView;
class ThemedLabel;

// A button without chrome: its title in one font and token, after a chevron when it folds
// something ("chevron.right" folded, "chevron.down" open).
class StrategyTextButton : public LaidOutButton {
    Q_OBJECT
public:
    enum class Chevron { None, Folded, Open };

    StrategyTextButton(const QString& title, const QFont& font, const ThemeColor& token, Chevron chevron = Chevron::None,
                       QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setChevron(Chevron chevron);
    Chevron chevron() const { return m_chevron; }

protected:
    void changeEvent(QEvent* event) override;

private:
    ThemeColor m_token;
    ThemedLabel* m_title;
    SymbolView* m_symbol = nullptr;
    Chevron m_chevron;
};
