#pragma once

#include <QString>
#include <QWidget>

// The letter tile of a row on the apps page: 28 by 28 points, `surfaceHi` with 8-point
// corners, the first character of its text upper-cased on it in Inter 12 semibold, `ink`.
class AppGlyph : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 28;

    explicit AppGlyph(const QString& text, QWidget* parent = nullptr);

    // The first user-perceived character upper-cased ("ß" gives "SS"); empty for an empty text.
    static QString letterOf(const QString& text);
    const QString& letter() const { return m_letter; }

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
};
