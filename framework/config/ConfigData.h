// One configuration table built from its JSON text: rows in file order, an
// index by integer id, and (for the language table) texts by key and language.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/util/OrderedMap.h"
#include "framework/config/ConfigMember.h"
#include "framework/config/ConfigReader.h"
#include "framework/config/Enums.h"
#include "framework/config/TextFormat.h"

namespace game {

struct Fg_language;

// The part every table shares: the one text map of the process, the language
// index and the localisation lookup.
class ConfigDataBase {
public:
    // File name ("Fg_fish.json") -> the file's whole text. One map for every
    // table; filled by the loader (an existing key is overwritten), never emptied.
    using TextMap = std::unordered_map<std::string, std::string>;
    static TextMap& dataDic();

    // Where the current game language comes from (the settings model); until
    // one is set the language is Chinese, the settings model's starting value.
    using LanguageSource = std::function<LanguageType()>;
    static void SetLanguageSource(LanguageSource source);
    static LanguageType CurrentLanguage();

    explicit ConfigDataBase(std::string fileName) : dataDicKey(std::move(fileName)) {}
    virtual ~ConfigDataBase() = default;
    ConfigDataBase(const ConfigDataBase&) = delete;
    ConfigDataBase& operator=(const ConfigDataBase&) = delete;

    // (Re)builds the table from the text that dataDic holds for dataDicKey.
    virtual void UpdateData() = 0;

    // The text of key `str` in the current language with its "%s" filled from
    // `args` (each by its text form) and its escapes resolved. A text that does
    // not begin with "L" comes back unchanged (absent stays absent); an unknown
    // key, language or language column gives a warning and nothing.
    template <class... Args>
    std::optional<std::string> GetLanguageText(const std::optional<std::string>& str, const Args&... args) {
        return GetLanguageTextWith(str, {ToText(args)...});
    }
    std::optional<std::string> GetLanguageTextWith(const std::optional<std::string>& str,
                                                   const std::vector<std::string>& args);

    // Text key -> language code -> text; only the language table has one.
    const std::optional<LanguageIndex>& languageDic() const { return languageDic_; }

    // Why the last build did not read the whole table (its text missing, cut or refused,
    // or its ids unusable); empty when it did.
    const std::string& LoadError() const { return loadError_; }
    bool IsWhole() const { return loadError_.empty(); }

    const std::string dataDicKey;

protected:
    // Builds languageDic from the text; on failure logs the error and keeps the old one.
    void BuildLanguage();
    // Notes the first failure of a build.
    void NoteLoadError(const std::string& error) {
        if (loadError_.empty()) loadError_ = error;
    }
    void ClearLoadError() { loadError_.clear(); }

private:
    std::optional<LanguageIndex> languageDic_;
    std::string loadError_;
};

template <class T>
class ConfigData : public ConfigDataBase {
public:
    // Rows are shared with every caller and never changed after building.
    using RecordType = T;
    using Row = std::shared_ptr<const T>;
    using Index = engine::OrderedMap<int, Row>;

    explicit ConfigData(std::string fileName) : ConfigDataBase(std::move(fileName)) { UpdateData(); }

    void UpdateData() override {
        ClearLoadError();
        if constexpr (std::is_same_v<T, Fg_language>) {
            BuildLanguage();
        } else {
            BuildRows();
            BuildIndex();
        }
    }

    // The row with this id, or nothing. A table without index logs the id as an error.
    Row GetValue(int id) const {
        if (!dic_) {
            engine::Debug::LogError(std::to_string(id));
            return nullptr;
        }
        const Row* row = dic_->find(id);
        return row ? *row : nullptr;
    }

    // The first row, in file order, whose named members all equal the wanted
    // values; nothing for an empty query.
    Row GetValue(const std::vector<MemberQuery>& query) const {
        if (query.empty()) return nullptr;
        for (const Row& row : list_) {
            if (Matches(*row, query)) return row;
        }
        return nullptr;
    }
    // Every such row in file order.
    std::vector<Row> GetValues(const std::vector<MemberQuery>& query) const {
        std::vector<Row> out;
        if (query.empty()) return out;
        for (const Row& row : list_) {
            if (Matches(*row, query)) out.push_back(row);
        }
        return out;
    }

    // The rows in file order (empty when the table could not be read).
    const std::vector<Row>& list() const { return list_; }
    void SetList(std::vector<Row> rows) {
        list_ = std::move(rows);
        hasList_ = true;
        badIdRows_.clear();
    }
    // The index by id; absent when indexing failed.
    const std::optional<Index>& dic() const { return dic_; }

private:
    static bool Matches(const T& row, const std::vector<MemberQuery>& query) {
        for (const MemberQuery& q : query) {
            auto value = GetMemberValue(row, q.name);
            if (!value || !q.value || *value != *q.value) return false;
        }
        return true;
    }

    void BuildRows() {
        try {
            auto text = dataDic().find(dataDicKey);
            if (text == dataDic().end()) throw ConfigReadError("no text is loaded for " + dataDicKey);
            TableRows<T> read = ReadTableRows<T>(text->second);
            std::vector<Row> rows;
            rows.reserve(read.rows.size());
            for (T& row : read.rows) rows.push_back(std::make_shared<const T>(std::move(row)));
            SetList(std::move(rows));
            badIdRows_ = std::move(read.badIdRows);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(dataDicKey);
            engine::Debug::LogError(e.what());
            NoteLoadError(e.what());
        }
    }

    void BuildIndex() {
        try {
            if (!hasList_) throw ConfigReadError("the table has no rows to index");
            if (!badIdRows_.empty()) {
                throw ConfigReadError(fmt::format("row {}: id is not a 32-bit integer", badIdRows_.front() + 1));
            }
            Index index;
            for (const Row& row : list_) {
                int key = 0;
                if (auto id = GetMemberValue(*row, "id")) {
                    const int* number = std::get_if<int>(&*id);
                    if (!number) throw ConfigReadError("the id member is not a 32-bit integer");
                    key = *number;
                }
                if (!index.tryAdd(key, row)) {
                    throw ConfigReadError(fmt::format("two rows have the same id: {}", key));
                }
            }
            dic_ = std::move(index);
        } catch (const std::exception& e) {
            engine::Debug::LogError(dataDicKey + "  配置表报错");
            engine::Debug::LogError(e.what());
            NoteLoadError(e.what());
        }
    }

    std::vector<Row> list_;
    bool hasList_ = false;
    std::vector<size_t> badIdRows_;  // rows whose id in the file was no 32-bit integer
    std::optional<Index> dic_;
};

}  // namespace game
