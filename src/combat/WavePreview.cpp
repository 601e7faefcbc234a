/*
 * Puts the spawner's planned wave on screen as two lines of text and marks at the spawn points.
 * Each frame the clock and the plan's day are checked: the display is filled once when the evening
 * or night has a plan for the current day, and cleared when that no longer holds. The plan belongs
 * to the spawner and is only read here.
 */
#include "combat/WavePreview.hpp"

#include <array>
#include <cmath>

#include "economy/DayNightManager.hpp"
#include "engine/ui/Text.hpp"

namespace {
constexpr std::array<const char*, 4> kSides{"North", "East", "South", "West"};

// Which of the spawner's points the wave uses.
std::vector<bool> PointsUsed(const std::vector<PlannedSpawn>& wave, std::size_t points) {
    std::vector<bool> used(points, false);
    for (const PlannedSpawn& s : wave)
        if (s.point < points) used[s.point] = true;
    return used;
}
}  // namespace

const char* WavePreview::SideOf(engine::Vec2 point, engine::Vec2 centre, engine::Vec2 halfSize) {
    // Dividing by the half size measures each axis against its own edge: with a half size of 10 by
    // 5, an offset of (6, 4) becomes (0.6, 0.8) and counts as North although x is larger. Equal
    // shares go to North or South.
    engine::Vec2 d{(point.x - centre.x) / halfSize.x, (point.y - centre.y) / halfSize.y};
    if (std::abs(d.y) >= std::abs(d.x)) return d.y >= 0 ? kSides[0] : kSides[2];
    return d.x >= 0 ? kSides[1] : kSides[3];
}

std::string WavePreview::KindsLine(const std::vector<PlannedSpawn>& wave, const std::vector<std::string>& names) {
    std::vector<int> counts(names.size(), 0);
    for (const PlannedSpawn& s : wave)
        if (s.kind < counts.size()) ++counts[s.kind];
    std::string line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (counts[i] == 0) continue;
        if (!line.empty()) line += "  ";
        line += names[i] + " x" + std::to_string(counts[i]);
    }
    return line;
}

std::string WavePreview::SidesLine(const std::vector<PlannedSpawn>& wave) const {
    const EnemySpawner* spawner = EnemySpawner::instance.get();
    if (!spawner) return {};
    std::array<int, kSides.size()> from{};
    for (const PlannedSpawn& s : wave) {
        if (s.point >= spawner->spawnPoints.size() || !spawner->spawnPoints[s.point]) continue;
        const char* side = SideOf(spawner->spawnPoints[s.point]->position(), islandCentre, islandHalfSize);
        // Compares addresses, not text, which works because SideOf returns the very pointers held
        // in kSides.
        for (std::size_t i = 0; i < kSides.size(); ++i)
            if (side == kSides[i]) ++from[i];
    }
    std::string line;
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        if (from[i] == 0) continue;
        line += line.empty() ? "From: " : "  ";
        line += std::string(1, kSides[i][0]) + " " + std::to_string(from[i]);
    }
    return line;
}

void WavePreview::LateUpdate() {
    const DayNightManager* clock = DayNightManager::instance.get();
    const EnemySpawner* spawner = EnemySpawner::instance.get();
    bool evening = clock && (clock->isNight || clock->time > DayNightManager::kDuskStart);
    // A plan left from another day stays hidden until the spawner has one for today.
    if (!spawner || !evening || spawner->plannedDay != clock->dayNum) return Hide();
    if (shownDay_ != spawner->plannedDay) Show(*spawner);
}

void WavePreview::Show(const EnemySpawner& spawner) {
    shownDay_ = spawner.plannedDay;
    if (kindsText) kindsText->text = KindsLine(spawner.plannedWave, kindNames);
    if (sidesText) sidesText->text = SidesLine(spawner.plannedWave);
    if (panel) panel->SetActive(true);
    // Sized by the marks, so the index below stays in range; marks of unused points are switched
    // off.
    std::vector<bool> used = PointsUsed(spawner.plannedWave, marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(used[i]);
}

void WavePreview::Hide() {
    // Day 0 means nothing is on show, so the repeated calls of daytime end here.
    if (shownDay_ == 0) return;
    shownDay_ = 0;
    if (panel) panel->SetActive(false);
    for (const auto& mark : marks)
        if (mark) mark->SetActive(false);
}
