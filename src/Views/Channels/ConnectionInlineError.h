#pragma once

#include "Views/Widgets/ThemedLabel.h"

#include <QString>

#include <optional>

// The error line under the buttons of the e-mail and phone panels: the text in Inter 11.5 in
// `danger`, wrapped over as many lines as it takes; with no text or an empty one it is hidden
// and takes no space.
class ConnectionInlineError : public ThemedLabel {
    Q_OBJECT
public:
    explicit ConnectionInlineError(const std::optional<QString>& text = std::nullopt, QWidget* parent = nullptr);

    void setError(const std::optional<QString>& text);
};
