/*
 * Wires the domain models to a client, and gives makers that look up the session's client each
 * time they run, so the session must outlive them.
 */
#include "App/Shell/DomainsWiring.h"

#include "ViewModels/Account/SessionViewModel.h"

EmailDomainsModel::Services emailDomainsServices(APIClient& api)
{
    return {EmailDomainService(api)};
}

SiteDomainsModel::Services siteDomainsServices(APIClient& api)
{
    return {SiteDomainService(api)};
}

DomainsModels domainsModels(SessionViewModel& session)
{
    SessionViewModel* on = &session;
    return {[on] { return new SiteDomainsModel(siteDomainsServices(on->auth().api())); },
            [on] { return new EmailDomainsModel(emailDomainsServices(on->auth().api())); }};
}
