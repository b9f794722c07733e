#pragma once

#include "Models/Contacts/CrmContactHandle.h"

#include <QList>
#include <QString>
#include <QStringView>

// Whether a contact can be reached: an e-mail, a phone or a profile that is not blank once
// trimmed of spaces and tabs (line breaks stay). The add and edit sheet refuses to send a
// contact that cannot be reached, and the service refuses to store one.
namespace ContactReach {

// The text without spaces and tabs at either end; line breaks stay.
QString trimmed(QStringView text);
// The profiles worth keeping: each trimmed so and without its profile address, the blank
// ones left out, in order.
QList<CrmContactHandle> keptHandles(const QList<CrmContactHandle>& handles);
bool isReachable(QStringView email, QStringView phone, const QList<CrmContactHandle>& handles);

} // namespace ContactReach
