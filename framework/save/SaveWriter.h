// Writes save JSON straight into one text, without building a document first: one line,
// UTF-8 (bytes of a text that are not UTF-8 become U+FFFD), floats in their shortest form
// with a fraction part ("1.0", "0.1"), NaN and the infinities as the texts "NaN",
// "Infinity" and "-Infinity". The caller keeps the structure well formed: a Key before
// every member value, and Begin/End in pairs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class SaveWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view v);
    // A value already written as JSON text.
    void Raw(std::string_view json);

    // JSON texts kept for the length of one write (configuration rows repeated in
    // many records), by the address of what they were made from.
    std::unordered_map<const void*, std::string>& cache() { return cache_; }

    const std::string& text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void BeforeValue();

    std::string out_;
    // One entry per open container: whether it already holds an element.
    std::vector<bool> open_;
    bool afterKey_ = false;
    std::unordered_map<const void*, std::string> cache_;
};

}  // namespace game
