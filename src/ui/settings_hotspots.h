// Where a click lands in the settings dialog: the code of the box, button or radio button
// under an absolute screen position (0 for none, 222 for the title bar).
#pragma once

namespace lambro {

// Codes of the settings dialog's hotspots that have an action.
enum SettingsHotspot : int {
    HotH = 1,
    HotK = 2,
    HotL = 3,
    HotIntensity = 4,
    HotFMin = 5,
    HotTwoThetaMin = 6,
    HotTwoThetaMax = 7,
    HotDMax = 8,
    HotDMin = 9,
    HotCancel = 10,
    HotOkay = 11,
    HotLaueOrientation = 12,
    HotLaueGeometry = 13,
    HotLaueFilmDistance = 14,
    HotVoltage = 15,
    HotDebyeFilm = 16,
    HotDebyeCamera = 18,
    HotDebyeAnode = 19,
    HotWeissAxis = 25,
    HotWeissMode = 26,
    HotWeissLevel = 27,
    HotWeissCamera = 28,
    HotWeissAnode = 29,
    HotPrecOrientation = 30,
    HotPrecLayer = 31,
    HotPrecFilmDistance = 33,
    HotPrecAnode = 34,
    HotThetaRadio = 35,
    HotDRadio = 36,
    HotIntensityModel = 37, // the free panel: the intensity model
    HotKaSplit = 38,        // and, in the exact model, the K-alpha split
    HotTitleBar = 222,
};

// The hotspot code at the absolute screen position (x, y). The F-min box (5) is a hotspot
// only while intensities are computed.
int SettingsHotspotCode(int x, int y, bool withIntensity);

} // namespace lambro
