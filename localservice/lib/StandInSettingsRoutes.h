#pragma once

// The employee settings' routes of the stand-in service, every one for a signed-in account
// only (401 otherwise):
//   GET  api/v2/custom-agents/<id>/mandate       {"mandate": object or null}; 404 unknown employee
//   PUT  api/v2/custom-agents/<id>/mandate       {"mandate": null} removes it; a mandate must hold
//        "version", "af_level" (whole numbers, the level 0 to 5), "financial_authority" with
//        "max_standard_quote_usd" and "max_discount_pct" (numbers or null),
//        "communication_authority" with "allowed_channels" (texts or null) and
//        "stop_conditions" (texts): any key missing or of another type answers 400 with what
//        is wrong. Answers {"mandate"} as stored.
//   GET  api/v2/voice/calls?agent_id=&limit=     {"calls"}, newest first, at most `limit` (a
//        positive whole number; 20 when not given); 400 without "agent_id"
//   GET  api/v2/connected-accounts[?agent_id=]   {"connected_accounts"}: the employee's and the
//        account-wide ones, or without an id the account-wide ones only
//   DELETE api/v2/connected-accounts?id=         {"ok": true}; 400 without "id", 404 unknown
//   POST api/v2/connected-accounts/nango-api-key {"connector_slug", and "api_key" or "username"
//        and "password"}: 400 for both forms or neither, an unknown connector or one that
//        signs in otherwise; 422 for a secret the app refuses (a key of fewer than 12
//        characters, or one starting "invalid"; an empty password). Adds an account-wide
//        connected account.
//   GET  api/v2/connectors                       {"connectors"}
//   GET  api/v2/user/payment-accounts            {"payment_accounts"}: the seeded ones, then
//        those the chat's payment card connected
//   GET  api/v2/user/plan                        the account's plan, usage and plans on offer
//   GET  api/v2/user/api-keys                    {"api_keys"}: the account's model keys
//   GET  api/v2/user/external-api-keys/catalog   {"entries"}: outside APIs that take a key
//   GET  api/v2/user/external-api-keys           {"external_api_keys"}: the keys stored
//   POST api/v2/user/external-api-keys           {"suggestion_id", "key"}: 400 for an unknown
//        service or a blank key, 409 when the service has a key already, 422 for a key the
//        service refuses (fewer than 12 characters, or starting "invalid")
//   DELETE api/v2/user/external-api-keys/<id>    {"ok": true}; 404 unknown
//   GET  vesk-dashboard                          a small web page (no session needed)
//   GET  api/v2/user/profile                     {"company_name", "company_website"}: texts, empty
//        when not set
//   PATCH api/v2/user/profile                    either or both keys, each a text (400 otherwise);
//        answers the profile as stored
//
// Seeded per account under "employee_settings" in the seed file, or, when no account there
// has any, from localservice/seed-settings.json: {"accounts": [{"email", "employee_settings":
// {"mandates": {<employee id>: mandate}, "calls": {<employee id>: [...]},
// "connected_accounts": [... with "agent_id" for an employee's], "connectors", "payment_accounts",
// "plan", "api_keys", "external_api_catalog", "external_api_keys", "profile"}}]}.

#include "StandInRoutes.h"

void installSettingsRoutes(LocalServer& server, const StandInStatePtr& state);
