#pragma once

#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The line of a memory panel that takes a typed text and sends it: the field, 10 points inside
// a rounded soft-bordered box of the given fill, takes the width left, and the prominent button
// follows it (a link's "Add link" or "Add source", a fact's "Remember"); more buttons may follow
// that one. Enter in the field and a click on the button both ask to send. The row is a layout,
// laid out in its holder's column as a row of that column.
class MemoryInputRow : public QHBoxLayout {
    Q_OBJECT
public:
    struct Look {
        QString prompt;
        QString action;
        // What the button says while the text is sent; empty: it keeps its text.
        QString busyAction;
        ThemeColor fill;
        int fieldHeight = 30;
        int spacing = 7;
    };

    explicit MemoryInputRow(Look look);

    // A field of the panels inside its box (`box`), 12-point, as high as `height`.
    static QLineEdit* boxedField(const QString& prompt, const ThemeColor& fill, int height, QWidget*& box);

    QLineEdit* field() const { return m_field; }
    QAbstractButton* button() const { return m_button; }
    // What the model holds: the field is written only when it differs (the caret stays while
    // the owner types), and the button follows whether a send runs and whether one may start.
    void show(const QString& draft, bool busy, bool enabled);

Q_SIGNALS:
    void edited(const QString& text);
    void sent();

private:
    Look m_look;
    QLineEdit* m_field = nullptr;
    QAbstractButton* m_button = nullptr;
};
