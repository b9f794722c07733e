#pragma once

#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class CardText;
class QVBoxLayout;

// A generated text of the worker review shown whole, wrapped and selectable: nothing of it is
// cut. A long one (a procedure, a system prompt) is laid out in slices of at most
// `sliceUnits` units, the first ones at once and each further one on a later turn of the
// event loop, so that the window never stalls on a text of any length.
class WorkerLongText : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype sliceUnits = 2000;
    static constexpr int slicesAtOnce = 4;

    WorkerLongText(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    // The slices laid out so far.
    QList<CardText*> slices() const;
    bool isComplete() const { return m_next >= m_slices.size(); }
    // What the laid-out slices read, put together.
    QString shownText() const;

private:
    void addSlice();
    void addLater();

    QString m_text;
    QFont m_font;
    ThemeColor m_token;
    QVBoxLayout* m_column = nullptr;
    QList<std::pair<QString, bool>> m_slices; // text, cut on a line break
    qsizetype m_next = 0;
};
