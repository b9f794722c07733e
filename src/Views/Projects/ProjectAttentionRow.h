#pragma once

#include <QAbstractButton>
#include <QString>

class ThemedLabel;

// One row of the "Needs your attention" card: a caption, what waits (wrapping, never cut)
// and where to act, stacked on a warm action surface with its outline. The whole row is the
// click target; it has no other chrome.
class ProjectAttentionRow : public QAbstractButton {
    Q_OBJECT
public:
    ProjectAttentionRow(const QString& caption, const QString& body, const QFont& bodyFont, const QString& action,
                        QWidget* parent = nullptr);

    QString caption() const;
    QString body() const;
    QString actionText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_caption;
    ThemedLabel* m_body;
    ThemedLabel* m_action;
};
