#pragma once

#include "Views/Domains/SiteDomainSheet.h"

#include <functional>

class QLineEdit;
class SegmentedControl;

// Asks for a domain the owner owns and what to cover (the domain, its subdomains or both),
// and hands both to the screen: the domain trimmed and lower-cased, the kind as chosen
// ("base_only" until another is). "Connect" waits for a domain that is more than blanks.
class ConnectDomainSheet : public SiteDomainSheet {
    Q_OBJECT
public:
    using Connect = std::function<QCoro::Task<bool>(QString domain, QString kind)>;

    static constexpr QSize sheetSize{440, 300};

    explicit ConnectDomainSheet(Connect onConnect, QWidget* parent = nullptr);

    QLineEdit* domainField() const { return m_domain; }
    SegmentedControl* coverage() const { return m_coverage; }
    QString kind() const;

protected:
    bool canSubmit() const override;
    QCoro::Task<bool> submit() override;

private:
    Connect m_onConnect;
    QLineEdit* m_domain;
    SegmentedControl* m_coverage;
};
