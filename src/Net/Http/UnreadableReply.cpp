#include "Net/Http/UnreadableReply.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/DecodeError.h"

bool isUnreadableReply(std::exception_ptr failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const DecodeError&) {
        return true;
    } catch (const APIError& e) {
        return e.kind() == APIError::Kind::Decoding;
    } catch (...) {
        return false;
    }
}
