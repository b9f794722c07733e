/*
 * Declares one function for each contact model, turning a client into the services that model is
 * constructed with; the client is only forward-declared, so including this stays light.
 */
#pragma once

#include "ViewModels/Contacts/ContactImportModel.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "ViewModels/Contacts/ProjectContactsTabModel.h"
#include "ViewModels/Contacts/ProjectInboxTabModel.h"

class APIClient;

// The contact books' models on a client.
ContactImportModel::Services contactImportServices(APIClient& api);
ContactsViewModel::Services contactsServices(APIClient& api);
ProjectContactsTabModel::Services projectContactsTabServices(APIClient& api);
ProjectInboxTabModel::Services projectInboxTabServices(APIClient& api);
