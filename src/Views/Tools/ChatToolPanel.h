#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

// The frame of every chat tool popover: a column of fixed width with a title, a
// one-sentence subtitle that wraps as it needs and, for some panels, one action button
// at the right, above the panel's own content; padded by 16 and painted in `bg`. It
// holds no state and shows no busy, notice or error text of its own.
class ChatToolPanel : public QWidget {
    Q_OBJECT
public:
    struct HeaderAction {
        QString label;
        std::function<void()> action;
    };

    // Takes `content` as its child.
    ChatToolPanel(const QString& title, const QString& subtitle, qreal width, std::optional<HeaderAction> headerAction,
                  QWidget* content, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    // None when the panel has no header action.
    QAbstractButton* headerButton() const { return m_button; }
    QWidget* content() const { return m_content; }

    // The panel's title and action label follow its model (the goal panel's do).
    void setTitle(const QString& title);
    void setHeaderLabel(const QString& label);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QAbstractButton* m_button = nullptr;
    QWidget* m_content = nullptr;
};
