#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class SymbolButton;
class SymbolView;

// One DNS record to add at the owner's DNS host: its type and name ("@" for an empty name),
// the priority when it has one, its value wrapped whole, and a button that puts the value
// alone on the clipboard. A site domain's row leads with a mark: a check once the last look-up
// saw the record, a hollow circle while it is missing. Drawn on `surface` in a rounded
// `borderSoft` outline; its texts can be selected.
class DnsRecordRow : public QWidget {
    Q_OBJECT
public:
    struct Shown {
        QString type;
        QString name;
        QString value;
        std::optional<qint64> priority;
        std::optional<bool> missing; // the look-up's mark; none for a row without one
    };

    explicit DnsRecordRow(const Shown& shown, QWidget* parent = nullptr);

    const QString& value() const { return m_value; }
    bool isMarkedMissing() const { return m_missing; }
    // Null without a mark or a priority.
    SymbolView* mark() const { return m_mark; }
    QWidget* priorityLabel() const { return m_priority; }
    QWidget* nameLabel() const { return m_name; }
    SymbolButton* copyButton() const { return m_copy; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_value;
    bool m_missing = false;
    SymbolView* m_mark = nullptr;
    QWidget* m_name;
    QWidget* m_priority = nullptr;
    SymbolButton* m_copy;
};
