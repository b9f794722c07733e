#include "Views/Channels/ConnectionInlineError.h"

#include "Views/Widgets/AppFonts.h"

ConnectionInlineError::ConnectionInlineError(const std::optional<QString>& text, QWidget* parent)
    : ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger, parent)
{
    setObjectName(QStringLiteral("connectionError"));
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setError(text);
}

void ConnectionInlineError::setError(const std::optional<QString>& text)
{
    const QString shown = text.value_or(QString());
    if (shown != this->text())
        setText(shown);
    setVisible(!shown.isEmpty());
}
