#pragma once

#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QString>

class ThemedLabel;
class QWidget;

// The small-label style of headings on cards and panels ("Voice call", "Incoming email",
// "CODE"): "JetBrains Mono" 10 semibold, upper case, letter spacing 1.4, in `textFaint`.
namespace OrvLabel {

inline constexpr ThemeColor color = Theme::textFaint;

QFont font();
// A label of `text` in the style.
ThemedLabel* make(const QString& text, QWidget* parent = nullptr);

} // namespace OrvLabel
