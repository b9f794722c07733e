#pragma once

#include "Models/Domains/OwnerSite.h"
#include "Models/Domains/SiteDomain.h"
#include "Views/Domains/SiteDomainSheet.h"

#include <QList>

#include <functional>

class QComboBox;
class QLineEdit;

// Points one of the owner's published sites at a host of a connected domain: the site chosen
// from a list that starts at "Choose…", the host typed whole (it starts as the domain itself;
// left empty, the domain as stored is sent), trimmed and lower-cased. The service decides
// whether the host lies under the domain.
class AttachHostnameSheet : public SiteDomainSheet {
    Q_OBJECT
public:
    using Attach = std::function<QCoro::Task<bool>(QString siteID, QString hostname)>;

    static constexpr QSize sheetSize{440, 330};

    AttachHostnameSheet(SiteDomain domain, QList<OwnerSite> sites, Attach onAttach, QWidget* parent = nullptr);

    // Null when there are no published sites.
    QComboBox* sitePicker() const { return m_site; }
    QLineEdit* hostField() const { return m_host; }
    QString siteID() const;
    // The host name that would be sent now.
    QString hostname() const;

protected:
    bool canSubmit() const override;
    QCoro::Task<bool> submit() override;

private:
    SiteDomain m_domain;
    Attach m_onAttach;
    QComboBox* m_site = nullptr;
    QLineEdit* m_host = nullptr;
};
