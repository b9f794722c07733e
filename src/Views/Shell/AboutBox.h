#pragma once

#include "Views/Widgets/AlertBox.h"

#include <QPixmap>

// The application's "About" box: the brand orb, the application's name in bold and its
// version under it, with one "OK" button.
class AboutBox : public AlertBox {
    Q_OBJECT
public:
    // The orb's side, in layout points.
    static constexpr int orbSize = 64;

    // `version` as the footer shows it ("—" when the application has none).
    AboutBox(const QString& name, const QString& version, QWidget* parent = nullptr);

    // The orb with its shadow, drawn for a screen of `devicePixelRatio`.
    static QPixmap orbPicture(qreal devicePixelRatio);
};
