#pragma once

#include <QLoggingCategory>

// What the request pipeline does that a field report needs: replies that could not be read,
// with the reason the decoder gave (a field's name, an offset; never a value, a cookie or a
// header). Off unless asked for ("orvane.http.info=true" in QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(orvaneHttp)
