#pragma once

#include <QLabel>
#include <QList>
#include <QMargins>

#include <optional>
#include <utility>

// A label that shows its text as written. Qt's label left at its default format reads
// text that looks like markup as HTML, drawing the pictures it names from local files and
// the links it holds; a name or a message from the service, or what the user typed, must
// never be read that way. Every label of the views is one of these (or derives from one).
//
// It lays out only what it can show (ShownText): one line's worth of characters for each
// line when it does not wrap, one step when it wraps, cut with an ellipsis; a longer
// wrapped text may show more, a step at a time (`setShownSteps`). `fullText` keeps the
// text as given. A text given through QLabel's own setText is taken up the next time the
// label is measured or drawn. The height for a width is remembered for the text, font and
// margins it was laid out with: a layout asks it several times a pass, and Qt lays a
// selectable text out again for each. A selectable wrapped text is laid out by Qt as a
// document, once for each width its size hints try and again to restore its own: its
// sizes are measured as an unselectable label measures them instead (the same lines at the
// same width), and the document is laid out only for the width it is drawn at.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setWordWrap(bool on);
    // The text as given, of which the label lays out the start.
    QString fullText() const;
    // Whether the label leaves some of its text out.
    bool isCut() const;
    // How many steps of a wrapped text the label lays out (1 unless set).
    void setShownSteps(int steps);
    int shownSteps() const { return m_steps; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();
    // Takes up a text or a wrapping set through the base class.
    void follow() const;

    // What the heights below were laid out for.
    struct HeightKey {
        QString text; // held, so that no other text takes its place in memory meanwhile
        QString font;
        QMargins margins;
        int indent = 0;
        int margin = 0;
        int alignment = 0;
        bool wrapped = false;
        QSize minimum;
        QSize maximum;
        // The same text data (not compared character by character), font and margins.
        bool matches(const HeightKey& other) const;
    };
    HeightKey heightKey() const;
    // Drops the heights and sizes kept when what they were measured for has changed.
    void forgetIfChanged() const;
    // Whether Qt lays the text out as a document (a selectable wrapped text).
    bool measuredApart() const;
    // The size of the text broken at `width` (-1: the width an unselectable label tries).
    QSize sizeForWidth(int width) const;
    // The preferred and least sizes, measured for the key the heights are kept for.
    std::pair<QSize, QSize> hints() const;

    QString m_full;
    QString m_shown; // what the base class was given
    mutable HeightKey m_heightKey;
    mutable QList<std::pair<int, int>> m_heights; // width, height
    mutable std::optional<std::pair<QSize, QSize>> m_hints; // preferred, least
    int m_steps = 1;
    bool m_cut = false;
    bool m_wrapped = false;
};
