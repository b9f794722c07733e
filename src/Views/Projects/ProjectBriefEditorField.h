#pragma once

#include <QString>
#include <QWidget>

class ComposerField;

// One text of the brief in its editor: the title, the hint and a multi-line plain-text
// field on a rounded, outlined fill, at least `minHeight` tall and growing with its lines
// before it scrolls. The field takes any text; it cuts and refuses nothing at a limit.
class ProjectBriefEditorField : public QWidget {
    Q_OBJECT
public:
    // The most lines the field grows to before it scrolls.
    static constexpr int maxLines = 14;

    ProjectBriefEditorField(const QString& title, const QString& hint, int minHeight, QWidget* parent = nullptr);

    ComposerField* field() const { return m_field; }
    QString text() const;
    // Replaces the text, the caret after it, unless it is already the same, so the caret
    // stays where it is while the owner types.
    void setText(const QString& text);

Q_SIGNALS:
    void edited(const QString& text);

private:
    ComposerField* m_field = nullptr;
    bool m_writing = false;
};
