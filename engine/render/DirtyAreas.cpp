#include "engine/render/DirtyAreas.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {
// Beyond these the frame is drawn whole.
constexpr int kMaxAreas = 12;
constexpr double kMaxShare = 0.6;      // of the target's pixels
constexpr int kMaxWholeRounds = 64;    // growing areas over pictures drawn only whole

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Overlap(const PixelRect& a, const PixelRect& b) { return !a.Intersect(b).empty(); }
bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Joins overlapping rectangles until none overlap.
void Disjoin(std::vector<PixelRect>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size();) {
                if (Overlap(areas[i], areas[j])) {
                    areas[i] = Union(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<long>(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
    }
}

// Indices into `seq` (values: positions in the earlier frame) of a longest increasing run.
std::vector<char> InLongestRising(const std::vector<int>& seq) {
    std::vector<int> tails, tailAt, prev(seq.size(), -1);
    for (size_t i = 0; i < seq.size(); ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), seq[i]);
        size_t k = static_cast<size_t>(it - tails.begin());
        if (it == tails.end()) {
            tails.push_back(seq[i]);
            tailAt.push_back(static_cast<int>(i));
        } else {
            *it = seq[i];
            tailAt[k] = static_cast<int>(i);
        }
        if (k > 0) prev[i] = tailAt[k - 1];
    }
    std::vector<char> keep(seq.size(), 0);
    for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = prev[static_cast<size_t>(i)]) keep[static_cast<size_t>(i)] = 1;
    return keep;
}
}  // namespace

bool SameCommands(const std::vector<DrawRecord>& a, const std::vector<DrawRecord>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key) return false;
    return true;
}

bool DirtyAreas(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now, int width, int height,
                std::vector<PixelRect>& out) {
    out.clear();
    // Each command of this frame is paired with the first unpaired equal one of the last.
    std::unordered_map<uint64_t, std::vector<int>> earlier;
    for (size_t j = 0; j < before.size(); ++j) earlier[before[j].key].push_back(static_cast<int>(j));
    std::unordered_map<uint64_t, size_t> used;
    std::vector<char> paired(before.size(), 0);
    std::vector<int> pairedAt, pairedNow;  // positions in the last frame and in this one, in this frame's order
    for (size_t i = 0; i < now.size(); ++i) {
        auto it = earlier.find(now[i].key);
        size_t& n = used[now[i].key];
        if (it == earlier.end() || n >= it->second.size()) {
            out.push_back(now[i].bounds);  // new
            continue;
        }
        int j = it->second[n++];
        paired[static_cast<size_t>(j)] = 1;
        pairedAt.push_back(j);
        pairedNow.push_back(static_cast<int>(i));
    }
    for (size_t j = 0; j < before.size(); ++j)
        if (!paired[j]) out.push_back(before[j].bounds);  // gone
    // Pairs outside the longest run in the old order moved among the others.
    std::vector<char> inOrder = InLongestRising(pairedAt);
    for (size_t k = 0; k < pairedAt.size(); ++k)
        if (!inOrder[k]) out.push_back(now[static_cast<size_t>(pairedNow[k])].bounds);
    out.erase(std::remove_if(out.begin(), out.end(), [](const PixelRect& r) { return r.empty(); }), out.end());
    Disjoin(out);
    // A command drawn only whole that an area cuts: the area takes all of it.
    for (int round = 0;; ++round) {
        bool grown = false;
        for (const DrawRecord& c : now) {
            if (!c.whole || c.bounds.empty()) continue;
            for (PixelRect& a : out)
                if (Overlap(a, c.bounds) && !Contains(a, c.bounds)) {
                    a = Union(a, c.bounds);
                    grown = true;
                    break;
                }
            if (grown) break;
        }
        if (!grown) break;
        if (round >= kMaxWholeRounds) return false;
        Disjoin(out);
    }
    if (static_cast<int>(out.size()) > kMaxAreas) return false;
    double area = 0;
    for (const PixelRect& a : out) area += static_cast<double>(a.w) * a.h;
    return area <= kMaxShare * static_cast<double>(width) * height;
}

}  // namespace engine
