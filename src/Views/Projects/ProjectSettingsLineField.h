#pragma once

#include <QString>
#include <QWidget>

class ThemedLineEdit;

// A single-line text field of a project's Settings tab in its rounded, outlined box. Every
// edit goes to `edited`; Return does nothing.
class ProjectSettingsLineField : public QWidget {
    Q_OBJECT
public:
    explicit ProjectSettingsLineField(const QString& placeholder, QWidget* parent = nullptr);

    ThemedLineEdit* edit() const { return m_edit; }
    // Shows `text` unless the field shows it already (the caret stays where it is).
    void setShownText(const QString& text);

Q_SIGNALS:
    void edited(const QString& text);

private:
    ThemedLineEdit* m_edit = nullptr;
};
