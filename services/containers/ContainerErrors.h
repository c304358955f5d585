// Failures raised by the storable containers. The message is always a stored
// message key such as "Arg_HTCapacityOverflow" (never a translated text); the
// missing-argument failure carries only the name of the missing parameter.
#pragma once
#include <stdexcept>
#include <string>

namespace game {

// The message keys of the containers; each text is its own name.
namespace SR {
inline constexpr const char* Argument_AddingDuplicate = "Argument_AddingDuplicate";
inline constexpr const char* Arg_HTCapacityOverflow = "Arg_HTCapacityOverflow";
inline constexpr const char* Arg_WrongType = "Arg_WrongType";
inline constexpr const char* Arg_ArrayPlusOffTooSmall = "Arg_ArrayPlusOffTooSmall";
inline constexpr const char* Arg_RankMultiDimNotSupported = "Arg_RankMultiDimNotSupported";
inline constexpr const char* Arg_NonZeroLowerBound = "Arg_NonZeroLowerBound";
inline constexpr const char* Argument_InvalidArrayType = "Argument_InvalidArrayType";
inline constexpr const char* ArgumentOutOfRange_Index = "ArgumentOutOfRange_Index";
inline constexpr const char* InvalidOperation_EnumFailedVersion = "InvalidOperation_EnumFailedVersion";
inline constexpr const char* InvalidOperation_EnumOpCantHappen = "InvalidOperation_EnumOpCantHappen";
inline constexpr const char* NotSupported_KeyCollectionSet = "NotSupported_KeyCollectionSet";
inline constexpr const char* NotSupported_ValueCollectionSet = "NotSupported_ValueCollectionSet";
}  // namespace SR

// A bad argument: `what()` is the message key (empty when there is none), `paramName` the parameter.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string param = {})
        : std::invalid_argument(message), paramName(std::move(param)) {}
    std::string paramName;
};

// A missing (null) argument: only the parameter's name, no message.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string param) : ArgumentError("", std::move(param)) {}
};

// An index outside its range, with the index that was given.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError(std::string param, long long actual, const std::string& message)
        : ArgumentError(message, std::move(param)), actualValue(actual) {}
    long long actualValue;
};

// A call that the object's state does not allow (a stale enumerator, no current item).
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

// A change asked of a read-only view, or a reset that is not offered.
class NotSupportedError : public std::logic_error {
public:
    explicit NotSupportedError(const std::string& message = {}) : std::logic_error(message) {}
};

// A keyed read of a key that is absent.
class KeyNotFoundError : public std::out_of_range {
public:
    KeyNotFoundError() : std::out_of_range("") {}
};

// A write outside an array.
class IndexOutOfRangeError : public std::out_of_range {
public:
    IndexOutOfRangeError() : std::out_of_range("") {}
};

}  // namespace game
