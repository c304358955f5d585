// The game's logger: time-stamped lines "[I]", "[W]" or "[E]" + "HH:mm:ss.fff "
// + text, printed to the engine console, kept in an in-memory history (at most
// 1001 lines) and appended to one log file per start (at most 10 files kept).
// It also hooks the engine's log stream, so engine warnings, errors and
// uncaught exceptions reach the same history and file.
//
// Thread-safe: engine messages of worker threads are serialised with the
// main thread's lines.
#pragma once
#include <deque>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

#include "engine/core/Debug.h"
#include "framework/config/TextFormat.h"

namespace game {

class Log {
public:
    static constexpr int LOG_COUNT = 1000;
    static constexpr int LOG_FILE_COUNT = 10;

    static inline bool EnableLog = true;   // console, and info lines to the file
    static inline bool EnableSave = true;  // the log file at all
    // The application data folder with every "Assets" removed, then "Logs".
    static std::string& LogFileDir();
    // The state below is never destroyed: engine messages may still arrive while
    // the process exits.
    static inline std::string& LogFileName = *new std::string();  // set when this start's file is opened
    static inline std::string& Prefix = *new std::string("> ");
    // The open log file, flushed after every write.
    static inline std::unique_ptr<std::ofstream>& LogFileWriter = *new std::unique_ptr<std::ofstream>();
    static inline std::deque<std::string>& ListLogs = *new std::deque<std::string>();
    static inline bool FirstLogTag = true;  // the system header is still to be written

    // Subscribes OnLogByEngine to the engine's log stream (once).
    static void Init();

    template <class M>
    static void Info(const M& message, bool recordStackTrace = false) {
        InfoText(MessageText(message), recordStackTrace);
    }
    template <class M>
    static void Warning(const M& message) {
        WarningText(MessageText(message));
    }
    template <class M>
    static void Error(const M& message) {
        ErrorText(MessageText(message));
    }

    static void OnLogByEngine(const std::string& condition, const std::string& stackTrace, engine::LogKind type);
    // Writes the history between its two markers to `sw` and empties it; nothing
    // when `sw` is absent or the history empty.
    static void OutputListLogs(std::ostream* sw);
    static void CloseLog();

    static void CheckClearLog();
    static void AddListLogs(std::string str);
    static std::string GetLogTime();
    static void LogToFile(const std::string& message, bool EnableStack);
    static void PhoneSystemInfo(std::ostream& sw);

    // Back to the state of a fresh start: no file, no history, no hook (tests).
    static void ResetForTests();

private:
    static void InfoText(const std::string& text, bool recordStackTrace);
    static void WarningText(const std::string& text);
    static void ErrorText(const std::string& text);

    // An absent message gives an empty text.
    template <class M>
    static std::string MessageText(const M& message) {
        if constexpr (std::is_pointer_v<M>) {
            return message ? ToText(message) : std::string();
        } else {
            return ToText(message);
        }
    }
};

}  // namespace game
