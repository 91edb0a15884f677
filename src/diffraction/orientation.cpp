/*
 * Places a crystal in a Cartesian frame. CellMatrix makes the rows a, b and c from the lattice
 * constants, and BuildCellMatrices adds its inverse as the reciprocal matrix. BuildOrientation
 * turns a unit direction onto +z, and OrientationOfText runs ParseTriple, Normalise and
 * BuildOrientation in that order.
 */
#include "diffraction/orientation.h"

#include <cmath>

#include "base/number_reading.h"

namespace lambro {

Vector3 ParseTriple(const std::string& text) {
    // The added blank ends the last word, so the find for a blank stops there; an empty text reads
    // as (0, 0, 0).
    std::string rest = text + " ";
    std::size_t pos = rest.find_first_not_of(' ');
    float values[3] = {0, 0, 0};
    // Missing words leave 0s and words after the third are ignored, so "1 2" gives (1, 2, 0).
    for (float& value : values) {
        if (pos == std::string::npos || pos >= rest.size()) break;
        std::size_t end = rest.find(' ', pos);
        // A text that is not a number, or a number beyond a Single, counts as 0.
        if (ReadSingle(std::string_view(rest).substr(pos, end - pos), value) != SingleStatus::Read)
            value = 0.0f;
        pos = rest.find_first_not_of(' ', end);
    }
    return {values[0], values[1], values[2]};
}

Matrix3 CellMatrix(const CrystalStructure& s) {
    const float toRadians = 0.01745329f;
    float ca = std::cos(s.alpha * toRadians), sa = std::sin(s.alpha * toRadians);
    float cb = std::cos(s.beta * toRadians), sb = std::sin(s.beta * toRadians);
    float cg = std::cos(s.gamma * toRadians);
    // With t = cos gamma - cos alpha cos beta, the rows give a.c = ac cos beta and a.b = ab cos
    // gamma; for a cubic cell row a reduces to about (a, 0, 0).
    float t = cg - ca * cb;
    Matrix3 cell;
    cell.m[0] = {s.a * std::sqrt(sb * sb - t * t / (sa * sa)), s.a * t / sa, s.a * cb};
    cell.m[1] = {0, s.b * sa, s.b * ca};
    cell.m[2] = {0, 0, s.c};
    return cell;
}

CellMatrices BuildCellMatrices(const CrystalStructure& structure) {
    CellMatrices matrices;
    matrices.cell = CellMatrix(structure);
    matrices.reciprocal = Invert(matrices.cell);
    return matrices;
}

Matrix3 BuildOrientation(const Vector3& u) {
    // phi undoes the azimuth of u about z; when x is 0 it is a quarter turn set by the sign of y.
    float phi = u.x == 0 ? -static_cast<float>(Sign(u.y)) * HalfPi : -std::atan(u.y / u.x);
    float psi0 = u.z == 0 ? HalfPi : std::atan(std::sqrt(u.x * u.x + u.y * u.y) / u.z);
    // For negative z the atan lies below 0, and adding Pi makes psi0 the polar angle of u from +z.
    if (u.z < 0) psi0 += Pi;
    // The sign depends on x because atan(y/x) folds both halves of the x axis together. Worked
    // case: u = (1, 0, 0) gives phi 0 and psi -Pi/2, and R.u = (0, 0, 1).
    float psi = u.x >= 0 ? -psi0 : psi0;
    float cp = std::cos(psi), sp = std::sin(psi), cf = std::cos(phi), sf = std::sin(phi);
    Matrix3 r;
    r.m[0] = {cp * cf, -cp * sf, sp};
    r.m[1] = {sf, cf, 0};
    r.m[2] = {-sp * cf, sp * sf, cp};
    return r;
}

Matrix3 OrientationOfText(const std::string& orientation) {
    return BuildOrientation(Normalise(ParseTriple(orientation)));
}

} // namespace lambro
