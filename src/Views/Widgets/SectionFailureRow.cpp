/*
 * Sets up an error strip whose Retry runs the caller's function on each click.
 */
#include "Views/Widgets/SectionFailureRow.h"

#include "Views/Widgets/AppFonts.h"

SectionFailureRow::SectionFailureRow(std::function<void()> retry, QWidget* parent)
    : ErrorStrip({.font = AppFonts::inter(11.5),
                  .margins = QMargins(0, 0, 0, 0),
                  .spacing = 8,
                  .maxLines = 3,
                  .retry = true,
                  .retryAlignment = Qt::AlignTop},
                 parent)
{
    // `retry` must hold a callable: calling an empty std::function throws.
    connect(this, &ErrorStrip::retryClicked, this, [retry = std::move(retry)] { retry(); });
}

void SectionFailureRow::setFailure(const QString& text)
{
    // An empty text becomes no error at all, not an error with nothing to say.
    setError(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}
