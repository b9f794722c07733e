#pragma once

#include <QFont>
#include <QLineEdit>
#include <QString>

// A frameless single-line field in one font: the typed text in the primary colour, the
// placeholder faint, no fill of its own (the field draws on what lies under it, or on a
// shape a subclass paints first); re-tinted when the appearance changes.
class ThemedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    ThemedLineEdit(const QString& placeholder, const QFont& font, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    bool m_applying = false;
};
