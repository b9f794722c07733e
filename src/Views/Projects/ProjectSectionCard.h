#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// The titled card of a project's list tabs: the title in small secondary text above its
// content, 10 points apart, on a half-transparent surface inside a softly outlined rounded
// rectangle, taking the full width it is given.
class ProjectSectionCard : public QWidget {
    Q_OBJECT
public:
    explicit ProjectSectionCard(const QString& title, QWidget* parent = nullptr);
    // A card that holds one wrapped line of faint text (a tab whose views come later).
    static ProjectSectionCard* withNote(const QString& title, const QString& text);

    // Adds one view of the content, 10 points below the one before.
    void addContent(QWidget* content);
    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QVBoxLayout* m_column = nullptr;
};
