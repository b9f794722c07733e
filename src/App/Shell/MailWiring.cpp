/*
 * Builds the inbox model's services from one mail service constructed on the given client.
 */
#include "App/Shell/MailWiring.h"

EmailInboxModel::Services emailInboxServices(APIClient& api)
{
    return {EmailInboxService(api)};
}
