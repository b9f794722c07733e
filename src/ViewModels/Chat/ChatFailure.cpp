/*
 * Sorts a failure by testing cancellation before authorization, so one matching both counts as
 * cancelled.
 */
#include "ViewModels/Chat/ChatFailure.h"

#include "Core/Foundation/APIError.h"

ChatFailure classifyChatFailure(std::exception_ptr failure)
{
    if (isCancellation(failure))
        return ChatFailure::Cancelled;
    return isUnauthorized(failure) ? ChatFailure::Unauthorized : ChatFailure::Other;
}
