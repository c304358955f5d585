// Pages, tips and guide popups that stand in for the game's own under their
// addresses: the real popup layer opens them, they report their opening and,
// unless held, close themselves on their first frame as a player would.
// The scene needs the popup layers (scene::AddPopupLayers); loads finish in the
// frame after the open.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PopManager.h"

namespace game::testing {

enum class PopupKind { Page, Tip, Guide };

class ReportingPopup : public engine::ComponentT<ReportingPopup, BaseScriptPopup> {
public:
    std::string path;
    PopupKind kind = PopupKind::Page;
    bool hold = false;
    static inline std::function<void(const ReportingPopup&, ObjArray*)> opened;

    void Init(ObjArray* data) override {
        closing_ = !hold;
        if (opened) opened(*this, data);
    }
    void OnFrame() override {
        if (!closing_) return;
        closing_ = false;
        switch (kind) {
            case PopupKind::Page: Main::popMgr()->ClosePopup(path); break;
            case PopupKind::Tip: Main::popMgr()->CloseTip(path, gameObject()); break;
            case PopupKind::Guide: Main::popMgr()->CloseGuidePopup(path, gameObject()); break;
        }
    }

private:
    bool closing_ = false;
};

struct OpenedPopup {
    std::string path;
    PopupKind kind;
    ObjArray data;  // a copy of the opening data
};

// The stand-ins of one test: registered by Register, gone with Unregister (or the kit).
class ReportingPopups {
public:
    ~ReportingPopups() { Unregister(); }

    void Register(const std::vector<std::pair<std::string, PopupKind>>& popups, const std::set<std::string>& held = {}) {
        for (const auto& [path, kind] : popups) {
            paths_.push_back(path);
            const bool hold = held.count(path) != 0;
            engine::Templates::Register(path, [path, kind, hold] {
                auto g = engine::GameObject::CreateDetached("Popup");
                auto* popup = g->AddComponent<ReportingPopup>();
                popup->path = path;
                popup->kind = kind;
                popup->hold = hold;
                return g;
            });
        }
        ReportingPopup::opened = [this](const ReportingPopup& popup, ObjArray* data) {
            opened.push_back({popup.path, popup.kind, data ? *data : ObjArray{}});
            if (onOpen) onOpen(opened.back(), data);
        };
    }
    void Unregister() {
        // The catalogue forgets what it loaded before the templates go.
        if (!paths_.empty()) engine::Catalogue::SetRoot(engine::Catalogue::root());
        for (const std::string& path : paths_) engine::Templates::Unregister(path);
        paths_.clear();
        ReportingPopup::opened = nullptr;
    }

    // The addresses opened so far, in order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& p : opened) out.push_back(p.path);
        return out;
    }

    std::vector<OpenedPopup> opened;
    std::function<void(const OpenedPopup&, ObjArray* data)> onOpen;

private:
    std::vector<std::string> paths_;
};

}  // namespace game::testing
