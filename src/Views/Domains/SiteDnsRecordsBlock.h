#pragma once

#include "Models/Domains/SiteDomain.h"

#include <QList>
#include <QWidget>

#include <functional>

class CardButton;
class DnsRecordRow;
class ThemedLabel;

// The DNS records an unvalidated domain still needs at the registrar, under a header that
// opens and closes the list: the records, then (when the service offers one) the complete
// second set for registrars without ALIAS records, then the route the last look-up sees.
// Open or closed is the screen's, kept per domain; the header only asks for the change.
class SiteDnsRecordsBlock : public QWidget {
    Q_OBJECT
public:
    SiteDnsRecordsBlock(const SiteDomain& domain, bool open, std::function<void()> toggle, QWidget* parent = nullptr);

    CardButton* header() const { return m_header; }
    QList<DnsRecordRow*> rows() const;
    // Null unless shown.
    ThemedLabel* fallbackNote() const { return m_fallbackNote; }
    ThemedLabel* routeLine() const { return m_routeLine; }

private:
    CardButton* m_header;
    ThemedLabel* m_fallbackNote = nullptr;
    ThemedLabel* m_routeLine = nullptr;
};
