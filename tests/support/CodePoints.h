#pragma once

#include <QString>

// Compares a text with the one expected code point by code point, so that an en dash for
// an em dash or a typewriter apostrophe for a curly one shows as such. Gives the first
// difference as text ("at 14: U+2013 where U+2014 was expected"); empty when they agree.
//   QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
QString codePointMismatch(const QString& actual, const QString& expected);
