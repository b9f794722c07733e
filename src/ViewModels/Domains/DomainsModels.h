#pragma once

#include <functional>

class EmailDomainsModel;
class SiteDomainsModel;

// How the settings window's domain pages make their models over the signed-in session's
// services: the application wires them (App/Shell/DomainsWiring), so the pages take models
// only. Each maker hands over a new, unparented model that the caller owns.
struct DomainsModels {
    // The account's site domains (no project).
    std::function<SiteDomainsModel*()> site;
    std::function<EmailDomainsModel*()> email;
};
