// Runs a call that must fail and reports the failure's kind, message key and parameter.
#pragma once
#include <functional>
#include <string>

#include "services/containers/ContainerErrors.h"

namespace testutil {

struct Failure {
    std::string kind;     // "none" when the call succeeded
    std::string message;  // the message key ("" for none)
    std::string param;
    bool operator==(const Failure&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Failure& f) {
    return os << f.kind << " \"" << f.message << "\" (" << f.param << ")";
}

inline Failure FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const game::ArgumentNullError& e) {
        return {"null", e.what(), e.paramName};
    } catch (const game::ArgumentOutOfRangeError& e) {
        return {"range", e.what(), e.paramName + "=" + std::to_string(e.actualValue)};
    } catch (const game::ArgumentError& e) {
        return {"argument", e.what(), e.paramName};
    } catch (const game::InvalidOperationError& e) {
        return {"invalid", e.what(), ""};
    } catch (const game::NotSupportedError& e) {
        return {"unsupported", e.what(), ""};
    } catch (const game::KeyNotFoundError&) {
        return {"keynotfound", "", ""};
    } catch (const game::IndexOutOfRangeError&) {
        return {"index", "", ""};
    }
    return {"none", "", ""};
}

}  // namespace testutil
