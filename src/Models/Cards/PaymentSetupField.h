#pragma once

#include <QString>

// One input of a payment processor's form. `key` is both the request body key and the
// key under which the card keeps the typed value.
struct PaymentSetupField {
    QString key;
    QString label;
    bool required = false;
    bool secret = false;
    QString placeholder;
    QString where; // where in the processor's dashboard the value is found

    bool operator==(const PaymentSetupField&) const = default;
};
