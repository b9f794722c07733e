#pragma once

#include "Views/Widgets/OrvCapsuleButton.h"

#include <QString>

class ThemedSpinner;

// The action button of the e-mail and phone panels: an `ink` capsule at its natural width, its
// text in `inkText`; while its action runs a small spinner alone, as wide as with its text so
// the row does not jump. Dimmed while it takes no clicks.
class ConnectionButton : public OrvCapsuleButton {
    Q_OBJECT
public:
    static constexpr int spinnerSide = 12;

    explicit ConnectionButton(const QString& objectName, QWidget* parent = nullptr);

    // Shows the text (its accessible name in either case) or the spinner; the same face again
    // changes nothing.
    void present(const QString& text, bool spinner, bool enabled);
    bool spinning() const { return m_spinning; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeSpinner();

    QString m_text;
    bool m_spinning = false;
    bool m_enabled = false;
    bool m_shown = false;
    ThemedSpinner* m_spinner;
};
