#include "Models/Foundation/ErrorText.h"

#include "Core/Foundation/APIError.h"
#include "Models/Json/JsonDecode.h"

namespace ErrorText {
namespace {

QString generic()
{
    return QStringLiteral("The operation couldn\u2019t be completed.");
}

} // namespace

QString message(const std::exception& error)
{
    if (auto api = dynamic_cast<const APIError*>(&error))
        return api->errorDescription().value_or(QString());
    if (auto coded = dynamic_cast<const APICodedError*>(&error))
        return coded->errorDescription();
    if (auto encoding = dynamic_cast<const JSONEncodingError*>(&error))
        return encoding->text();
    if (auto decoding = dynamic_cast<const DecodeError*>(&error))
        return decoding->text();
    const QString described = QString::fromUtf8(error.what());
    return described.isEmpty() ? generic() : described;
}

QString message(std::exception_ptr error)
{
    if (!error)
        return generic();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return message(e);
    } catch (...) {
        return generic();
    }
}

} // namespace ErrorText
