#pragma once

#include "Views/Widgets/Theme.h"

#include <QWidget>

#include <optional>

// A symbol from the symbol table drawn as a widget of `points` × `points`. Its colour is a
// Theme token when one is set, else the widget's text colour (palette foreground), so it
// follows the appearance by itself.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    explicit SymbolView(QString name, qreal points = 16, QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    void setName(const QString& name);
    qreal points() const { return m_points; }
    void setPoints(qreal points);
    void setColor(const ThemeColor& token);
    void setColor(const QColor& fixed);
    // The colour the symbol is drawn in now.
    QColor color() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    qreal m_points;
    std::optional<ThemeColor> m_token;
    std::optional<QColor> m_fixed;
};
