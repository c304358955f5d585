// Constants of the native payment plug-in's protocol. Only the paid code "9000" is
// read by the bridge; the others name the plug-in's remaining answers.
#pragma once

namespace game {

struct GamepayConst {
    static constexpr int REQUEST_TYPE_ALIPAY = 0;
    static constexpr int REQUEST_TYPE_WXPAY = 1;
    static constexpr const char* RESULT_CODE_SUCCESS = "9000";  // paid
    static constexpr const char* RESULT_CODE_PAYING = "8000";
    static constexpr const char* RESULT_CODE_FAIL = "4000";
    static constexpr const char* RESULT_CODE_CANCEL = "6001";
    static constexpr const char* RESULT_CODE_NETWORK_ERR = "6002";
    static constexpr const char* RESULT_CODE_UNKNOWN = "6004";
    static constexpr const char* RESULT_CODE_ALLUNKNOWN = "0000";
    static constexpr const char* UNKNOWN = "unknown";
    static constexpr const char* REQUEST_STATE_PURCHASE = "dopurchase";
    static constexpr const char* REQUEST_STATE_RESTORE = "restorepurchase";
    static constexpr const char* REQUEST_PAYMETHOD_ALIPAY = "alipay";
    static constexpr const char* REQUEST_PAYMETHOD_WXPAY = "wxpay";
};

}  // namespace game
