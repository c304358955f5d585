// The time servers of the settings file in the application data folder.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/net/UdpSocket.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "world/time/NetworkTimeManager.h"

namespace game {
namespace {

using Json = nlohmann::json;
// Compared with the size on disk before reading, so an oversized file is never loaded into memory.
constexpr size_t kMaxFileBytes = 64 * 1024;

// The exception ends in WithServersFile, which logs the text and falls back to the built-in
// servers.
[[noreturn]] void Bad(const std::string& why) { throw std::runtime_error(why); }

bool HasControlOrSpace(const std::string& text) {
    // Taking the byte as unsigned matters: as a negative char, a UTF-8 byte above 0x7f would count
    // as a control character.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// An empty array passes and gives an empty list, which then replaces the built-in one.
std::vector<std::string> Texts(const Json& value, const char* member) {
    if (!value.is_array()) Bad(std::string("\"") + member + "\" is not a list of texts");
    std::vector<std::string> out;
    for (const Json& entry : value) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            Bad(std::string("\"") + member + "\" holds something other than a text");
        }
        const std::string text = entry.get<std::string>();
        if (HasControlOrSpace(text)) Bad(std::string("\"") + member + "\" holds \"" + text + "\" with spaces or control characters");
        out.push_back(text);
    }
    return out;
}

// Only web addresses: another scheme would make the request read something else.
bool IsWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return (head.starts_with("http://") && url.size() > 7) || (head.starts_with("https://") && url.size() > 8);
}

// Writes into s as it goes, so a throw can leave it half changed; the caller must pass a copy it
// can drop.
void Apply(const std::string& text, NetworkTimeManager::Settings& s) {
    const Json doc = Json::parse(text);  // throws with the place of the fault
    if (!doc.is_object()) Bad("the file is not a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "ntpPort") {
            if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 65535) {
                Bad("\"ntpPort\" is not a port number from 1 to 65535");
            }
            // The range check above makes this narrowing lossless.
            s.ntpPort = static_cast<uint16_t>(it->get<int64_t>());
        } else if (key == "ntpServers") {
            s.ntpServers = Texts(*it, "ntpServers");
        } else if (key == "httpUrls") {
            s.httpUrls = Texts(*it, "httpUrls");
            for (const std::string& url : s.httpUrls)
                if (!IsWebAddress(url)) Bad("\"httpUrls\" holds \"" + url + "\", which is no http:// or https:// address");
        } else {
            // An unknown key rejects the whole file, so a misspelt setting shows up in the log
            // instead of being ignored.
            Bad("\"" + key + "\" is no setting of the time servers");
        }
    }
    // Runs after the loop, when s.ntpPort is final whatever the order of the keys. It also covers
    // the built-in hosts when the file names none.
    for (const std::string& host : s.ntpServers)
        if (!engine::HostPort::Parse(host, s.ntpPort)) Bad("\"ntpServers\" holds \"" + host + "\", which is no host[:port]");
}

}  // namespace

NetworkTimeManager::Settings NetworkTimeManager::Settings::WithServersFile() {
    const Settings builtIn;
    const std::string path = engine::Platform::DataPath() + kServersFile;
    std::error_code ec;
    // The error code keeps this from throwing; a failed lookup counts as no file and gives no
    // warning.
    if (!std::filesystem::exists(path, ec)) return builtIn;
    try {
        if (std::filesystem::file_size(path, ec) > kMaxFileBytes || ec) Bad("the file cannot be read or is too large");
        std::string text;
        if (!engine::ReadWholeFile(path, text)) Bad("the file cannot be read");
        // Works on a copy, so the file counts either in full or not at all.
        Settings s = builtIn;
        Apply(text, s);
        engine::Debug::Log("[NetworkTimeManager] time servers from " + path);
        return s;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("[NetworkTimeManager] " + path + ": " + e.what() + "; the built-in time servers are used");
        return builtIn;
    }
}

}  // namespace game
