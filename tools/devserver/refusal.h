#pragma once

#include <stdexcept>
#include <string>

#include "devserver/http.h"

namespace selvik::devserver {

/// Thrown by a handler to undo its work and fail with the service's error body.
struct Refusal : std::runtime_error {
    /// `error` is for developers, `message` for the user.
    Refusal(int status, const std::string& error, std::string message)
        : runtime_error(error), status(status), message(std::move(message)) {}

    static Refusal BadField(const std::string& field, std::string description);
    static Refusal NotFound(const std::string& what);

    Reply ToReply() const;

    int status;
    std::string message;
    std::string field;
    std::string description;
};

}  // namespace selvik::devserver
