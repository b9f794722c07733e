#pragma once

#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

// The small pieces the Knowledge tab's sections share.
namespace ProjectKnowledgeWidgets {

// A text that opens an address when clicked, or an inert text without one: an address
// from the service opens only when it is http or https (the model decides), so anything
// else reads as plain text in the faint colour.
class LinkText : public ThemedLabel {
    Q_OBJECT
public:
    LinkText(const QString& text, std::optional<QUrl> address, const QFont& font, const ThemeColor& linkColor,
             QWidget* parent = nullptr);
    const std::optional<QUrl>& address() const { return m_address; }
    QSize minimumSizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QUrl> m_address;
};

// A field on a rounded, outlined fill.
class Field : public ThemedLineEdit {
    Q_OBJECT
public:
    explicit Field(const QString& placeholder, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Why a section's read failed, with a Retry that repeats that read.
class FailureRow : public SectionFailureRow {
    Q_OBJECT
public:
    using SectionFailureRow::SectionFailureRow;
};

// The panel of an add form: the surface colour in rounded corners.
class FormPanel : public QWidget {
    Q_OBJECT
public:
    explicit FormPanel(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A section's list: a column of rows kept by identity and made only near what the page's
// scroll area shows (see `WindowedColumn`); `divided` draws a soft line between one row and
// the next.
class RowColumn : public QWidget {
    Q_OBJECT
public:
    explicit RowColumn(WindowedColumn::Source source, bool divided = false, QWidget* parent = nullptr);
    // Shows these rows, by identity, in this order.
    void setRows(const QStringList& identities);
    // The rows that exist now, in order.
    QList<QWidget*> rows() const;
    WindowedColumn* column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WindowedColumn* m_column = nullptr;
    bool m_divided = false;
};

// A row of a list with its lines stacked: the new row, and the column its lines go in.
QWidget* stackedRow(QVBoxLayout*& lines);

// The faint line a section shows in place of an empty list.
ThemedLabel* noRowsLine(const QString& text);

// A small button of the tab: bordered or plain in the primary text colour, borderless in
// the accent, prominent filled with the accent.
CardButton* smallButton(const QString& text, CardButton::Look look);

} // namespace ProjectKnowledgeWidgets
