#pragma once

#include <QString>
#include <QWidget>

class SymbolLabel;
class ThemedLabel;

// One section of the project brief, read-only: its title with its symbol over the stored
// text (selectable, wrapped), or over the section's empty text while nothing but blanks is
// stored, on a rounded, outlined card that fills its cell.
class ProjectOverviewTextCard : public QWidget {
    Q_OBJECT
public:
    ProjectOverviewTextCard(const QString& title, const QString& systemImage, const QString& emptyText,
                            QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString title() const;
    QString symbol() const;
    // The text shown, and whether it is the empty text.
    QString shownText() const;
    bool showsEmptyText() const { return m_showsEmpty; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emptyText;
    SymbolLabel* m_title;
    ThemedLabel* m_text;
    bool m_showsEmpty = true;
};
