#pragma once

#include <QString>
#include <QWidget>

class ThemedLineEdit;

// The search line of an apps page catalogue: a magnifying glass and a frameless field that
// reports every keystroke.
class AppsSearchRow : public QWidget {
    Q_OBJECT
public:
    AppsSearchRow(const QString& placeholder, const QString& text, QWidget* parent = nullptr);

    ThemedLineEdit* field() const { return m_field; }
    void setPlaceholder(const QString& placeholder);

Q_SIGNALS:
    void edited(const QString& text);

private:
    ThemedLineEdit* m_field;
};
