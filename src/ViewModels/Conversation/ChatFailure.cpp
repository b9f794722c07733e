#include "ViewModels/Conversation/ChatFailure.h"

#include "Net/Http/APIError.h"

ChatFailure classifyChatFailure(std::exception_ptr failure)
{
    if (isCancellation(failure))
        return ChatFailure::Cancelled;
    try {
        std::rethrow_exception(failure);
    } catch (const APIError& e) {
        if (e.kind() == APIError::Kind::Unauthorized)
            return ChatFailure::Unauthorized;
    } catch (...) {
    }
    return ChatFailure::Other;
}
