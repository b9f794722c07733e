#pragma once

#include <QString>
#include <QWidget>

class FieldBox;
class ThemedLabel;
class ThemedLineEdit;

// A captioned one-line text field of the employee forms: the caption in Inter 12 semibold,
// 6 points above a borderless field (Inter 13) on `surface`, 12 points in from the sides and
// 9 from top and bottom, with 11-point corners and a 1-point `border` outline. Each keystroke
// goes out as edited(); there is no commit and no check.
class SettingsField : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 6;
    static constexpr qreal radius = 11;

    SettingsField(const QString& label, const QString& placeholder, const QString& text = {}, QWidget* parent = nullptr);

    QString text() const;
    // Shows the bound text as it is now; the same text leaves the field (and its cursor) alone.
    void setText(const QString& text);
    ThemedLineEdit* lineEdit() const { return m_edit; }
    ThemedLabel* captionLabel() const { return m_caption; }
    FieldBox* box() const { return m_box; }

Q_SIGNALS:
    void edited(const QString& text);

private:
    ThemedLabel* m_caption;
    ThemedLineEdit* m_edit;
    FieldBox* m_box;
};
