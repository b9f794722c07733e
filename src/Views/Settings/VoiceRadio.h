#pragma once

#include <QAbstractButton>

// The radio control of one preset voice on the identity page: a 16-point ring stroked 1.5
// points wide (`green` with an 8-point dot inside when selected, else `border`), 7 points
// before the word "Current" (`green`) or "Use" (`textSecondary`), Inter 11.5 medium. A plain
// button without a bezel; the whole control takes the click, also when it is selected. Drawn
// faded while disabled.
class VoiceRadio : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QString currentText = QStringLiteral("Current");
    static inline const QString useText = QStringLiteral("Use");
    static constexpr qreal ringSide = 16;
    static constexpr qreal dotSide = 8;
    static constexpr int spacing = 7;

    explicit VoiceRadio(const QString& choice, QWidget* parent = nullptr);

    const QString& choice() const { return m_choice; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // "Current" or "Use".
    QString label() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_choice;
    bool m_selected = false;
};
