#pragma once

#include "Views/Widgets/SymbolLabel.h"

// The error line under a card of the project overview: the host's text after a warning
// symbol, in the danger colour, wrapping onto as many lines as it needs, announced as the
// card's error ("Project brief error: …"). Hidden while there is no text; scrolled into view
// when it appears.
class ProjectErrorLine : public SymbolLabel {
    Q_OBJECT
public:
    // `accessiblePrefix` comes before the text in what accessibility reads.
    explicit ProjectErrorLine(QString accessiblePrefix, QWidget* parent = nullptr);

    void setError(const QString& error);

private:
    QString m_prefix;
};
