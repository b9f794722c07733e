#pragma once

#include "Models/Domains/SiteDnsRecord.h"

#include <QWidget>

class SymbolButton;
class SymbolView;

// One DNS record to add: a check mark once the last look-up saw it (a hollow circle while it
// is missing), its type and name ("@" for an empty name), its value wrapped, and a button that
// puts the value alone on the clipboard. Drawn on `surface` in a rounded `borderSoft` outline.
class SiteDnsRecordRow : public QWidget {
    Q_OBJECT
public:
    SiteDnsRecordRow(const SiteDnsRecord& record, bool missing, QWidget* parent = nullptr);

    const SiteDnsRecord& record() const { return m_record; }
    bool isMarkedMissing() const { return m_missing; }
    SymbolView* mark() const { return m_mark; }
    SymbolButton* copyButton() const { return m_copy; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SiteDnsRecord m_record;
    bool m_missing;
    SymbolView* m_mark;
    SymbolButton* m_copy;
};
