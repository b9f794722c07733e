/*
 * Wires the contact models to a client; the contacts model also receives the import services, so
 * that it can hand them to an import.
 */
#include "App/Shell/ContactsWiring.h"

ContactImportModel::Services contactImportServices(APIClient& api)
{
    return {ContactsService(api), ProjectContactsService(api)};
}

ContactsViewModel::Services contactsServices(APIClient& api)
{
    return {ContactsService(api), contactImportServices(api)};
}

ProjectContactsTabModel::Services projectContactsTabServices(APIClient& api)
{
    return {ProjectContactsService(api)};
}

ProjectInboxTabModel::Services projectInboxTabServices(APIClient& api)
{
    return {ProjectInboxService(api)};
}
