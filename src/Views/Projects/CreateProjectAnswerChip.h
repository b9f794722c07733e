#pragma once

#include <QAbstractButton>

// One option the service offered for an intake question, as a capsule at its natural width:
// the text in the accent colour on a tinted fill while it is the question's answer, else in
// the secondary text colour on the surface. Given less than its width (an option longer than
// the card), it cuts the text with an ellipsis at its end.
class CreateProjectAnswerChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit CreateProjectAnswerChip(const QString& option, QWidget* parent = nullptr);

    // The option as the service sent it (kept apart from the button's text, where an
    // ampersand would make a shortcut).
    const QString& option() const { return m_option; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn at the chip's width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_option;
    bool m_selected = false;
};
