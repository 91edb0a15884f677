/*
 * Collects a pattern's reflections as spots in a bounded list and keeps the largest intensity
 * seen. Laue and powder additions merge into an entry at the same position by summing intensities;
 * plain additions always append. Afterwards NormaliseSpots turns intensities into per cent of that
 * maximum, and SpotSizeClass maps per cent to a drawing radius.
 */
#include "patterns/spot_list.h"

#include <cmath>
#include <cstdlib>

namespace lambro {

namespace {

void RaiseMaximum(SpotListRecord& list, int intensity) {
    // The maximum only grows; ResetSpotList sets it to 1, so normalising after a reset has a
    // non-zero divisor.
    if (intensity > list.maximum) list.maximum = static_cast<std::int16_t>(intensity);
}

// Stores a new entry while there is room; the count reaching 1500 sets the message.
void Store(SpotListRecord& list, const Spot& spot, const char* fullMessage) {
    // Entries past MaxSpots are dropped silently; the message is set once, when the count first
    // reaches the cap.
    if (static_cast<int>(list.spots.size()) >= MaxSpots) return;
    list.spots.push_back(spot);
    if (static_cast<int>(list.spots.size()) == MaxSpots && list.full_message.empty())
        list.full_message = fullMessage;
    RaiseMaximum(list, spot.intensity);
}

void Relabel(Spot& s, int h, int k, int l, float d, float theta) {
    s.h = static_cast<std::int16_t>(h);
    s.k = static_cast<std::int16_t>(k);
    s.l = static_cast<std::int16_t>(l);
    s.d = d;
    s.theta = theta;
}

} // namespace

Spot MakeSpot(int x, int y, int h, int k, int l, int intensity, float d, float theta) {
    Spot s;
    s.x = static_cast<std::int16_t>(x);
    s.y = static_cast<std::int16_t>(y);
    s.h = static_cast<std::int16_t>(h);
    s.k = static_cast<std::int16_t>(k);
    s.l = static_cast<std::int16_t>(l);
    s.intensity = static_cast<std::int16_t>(intensity);
    s.d = d;
    s.theta = theta;
    return s;
}

void ResetSpotList(SpotListRecord& list) {
    list.spots.clear();
    list.maximum = 1;
    list.full_message.clear();
}

void AddLaueSpot(SpotListRecord& list, int x, int y, int h, int k, int l, int intensity, float d,
                 float theta) {
    bool matched = false;
    for (Spot& s : list.spots) {
        if (s.x != x || s.y != y) continue;
        matched = true;
        s.intensity = static_cast<std::int16_t>(s.intensity + intensity);
        RaiseMaximum(list, s.intensity);
        // The intensity is summed either way; the label moves only when no new index is larger in
        // magnitude, e.g. 2 2 0 held and 1 1 0 added gives 1 1 0.
        if (std::abs(h) <= std::abs(s.h) && std::abs(k) <= std::abs(s.k) &&
            std::abs(l) <= std::abs(s.l))
            Relabel(s, h, k, l, d, theta);
    }
    // Positions outside x 0 to 639 or y 0 to 1499 may add to a match but never make a new entry.
    if (matched || x < 0 || x >= 640 || y < 0 || y >= 1500) return;
    Store(list, MakeSpot(x, y, h, k, l, intensity, d, theta),
          "More than 2000 reflections! Too much for me!");
}

void AddSpot(SpotListRecord& list, int x, int y, int h, int k, int l, int intensity, float d,
             float theta) {
    Store(list, MakeSpot(x, y, h, k, l, intensity, d, theta),
          "More than 1500 reflections! Too much for me!");
}

void AddPowderLine(SpotListRecord& list, int p, int side, int h, int k, int l, int intensity,
                   float d, float theta) {
    bool matched = false;
    for (Spot& s : list.spots) {
        if (s.y != side || s.x != p) continue;
        matched = true;
        s.intensity = static_cast<std::int16_t>(s.intensity + intensity);
        RaiseMaximum(list, s.intensity);
        const int sNew = h * h + k * k + l * l;
        const int sOld = s.h * s.h + s.k * s.k + s.l * s.l;
        // Here the new label needs a smaller |h| and no larger h*h + k*k + l*l: 2 0 0 held (4) and
        // 1 1 1 added (3) relabels.
        if (std::abs(h) < std::abs(s.h) && sNew <= sOld) Relabel(s, h, k, l, d, theta);
    }
    if (matched) return;
    Store(list, MakeSpot(p, side, h, k, l, intensity, d, theta),
          "> 1500 reflections! Too much for me!");
}

void NormaliseSpots(SpotListRecord& list) {
    const float maximum = list.maximum;
    // Per cent of the maximum, rounded to an integer: 37 with a maximum of 74 gives 50.
    for (Spot& s : list.spots)
        s.intensity = static_cast<std::int16_t>(
            std::nearbyint(static_cast<float>(s.intensity) / maximum * 100.0f));
}

int SpotSizeClass(int intensity) {
    if (intensity >= 100) return 6;
    if (intensity >= 81) return 5;
    if (intensity >= 61) return 4;
    if (intensity >= 41) return 3;
    if (intensity >= 21) return 2;
    if (intensity >= 11) return 1;
    return 0;
}

} // namespace lambro
