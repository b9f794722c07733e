#pragma once

#include <QLabel>

// A label that shows its text as written. Qt's label left at its default format reads
// text that looks like markup as HTML, drawing the pictures it names from local files and
// the links it holds; a name or a message from the service, or what the user typed, must
// never be read that way. Every label of the views is one of these (or derives from one).
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);
};
