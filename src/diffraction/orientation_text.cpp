#include "diffraction/orientation_text.h"

#include <cmath>
#include <string_view>

#include "base/number_reading.h"

namespace lambro {

namespace {

// A layer index h u + k v + l w this close to the layer order counts as equal to it (the
// numbers of a direction may be reals).
constexpr double LayerTolerance = 1e-3;
// The zero layer across a general axis: |z| of the turned reciprocal vector at most this.
constexpr float ZeroLayerTolerance = 0.01f;
// A component of a crystal axis below this share of its length is the rounding of a right
// angle in CellMatrix (cos of 90 degrees is about 2.4E-7 as a Single), not a tilt.
constexpr float RightAngleRounding = 1e-6f;
// A reciprocal vector whose share across the camera axis is below this lies on the axis.
constexpr float OnAxisShare = 1e-5f;

std::string Quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

int NonZeroCount(const Vector3& v) {
    return (v.x != 0.0f ? 1 : 0) + (v.y != 0.0f ? 1 : 0) + (v.z != 0.0f ? 1 : 0);
}

// The vector with the rounding of right angles removed, then normalised.
Vector3 CleanDirection(Vector3 v) {
    const float length = Length(v);
    for (float* c : {&v.x, &v.y, &v.z})
        if (std::fabs(*c) < RightAngleRounding * length) *c = 0.0f;
    return Normalise(v);
}

// u a + v b + w c: the rows of CellMatrix combined.
Vector3 CrystalDirection(const Matrix3& cell, const Vector3& n) {
    Vector3 d;
    d.x = n.x * cell.m[0][0] + n.y * cell.m[1][0] + n.z * cell.m[2][0];
    d.y = n.x * cell.m[0][1] + n.y * cell.m[1][1] + n.z * cell.m[2][1];
    d.z = n.x * cell.m[0][2] + n.y * cell.m[1][2] + n.z * cell.m[2][2];
    return d;
}

} // namespace

Outcome ReadOrientationText(const std::string& text, OrientationText& result) {
    std::string_view body = TrimSeparators(text);
    OrientationText read;
    if (!body.empty() && (body.front() == '[' || body.front() == '(')) {
        const char open = body.front();
        const char close = open == '[' ? ']' : ')';
        if (body.size() < 2 || body.back() != close)
            return Failed(Quoted(std::string(1, open)) + " without " +
                          Quoted(std::string(1, close)));
        read.form = open == '[' ? OrientationForm::Direction : OrientationForm::PlaneNormal;
        body = body.substr(1, body.size() - 2);
    } else if (!body.empty() && (body.back() == ']' || body.back() == ')')) {
        const char close = body.back();
        return Failed(Quoted(std::string(1, close)) + " without " +
                      Quoted(close == ']' ? "[" : "("));
    }
    const std::vector<std::string_view> words = SplitWords(body);
    if (words.size() != 3) return Failed("not 3 numbers, [u v w] or (h k l)");
    float numbers[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = RealNumberOf(words[i]);
        if (!value) return Failed(Quoted(words[i]) + " is not a number");
        const double size = std::fabs(*value);
        if (size > LargestOrientationNumber) return Failed(Quoted(words[i]) + " is too large");
        if (size != 0 && size < SmallestOrientationNumber)
            return Failed(Quoted(words[i]) + " is too small");
        numbers[i] = static_cast<float>(*value);
    }
    read.numbers = {numbers[0], numbers[1], numbers[2]};
    if (NonZeroCount(read.numbers) == 0) return Failed("all three numbers are zero");
    read.single_axis = read.form == OrientationForm::Cartesian && NonZeroCount(read.numbers) == 1;
    result = read;
    return Succeeded();
}

OrientationText OrientationOf(const std::string& text) {
    OrientationText read;
    if (ReadOrientationText(text, read).ok()) return read;
    read.form = OrientationForm::Cartesian;
    read.numbers = ParseTriple(text);
    read.single_axis = NonZeroCount(read.numbers) == 1;
    return read;
}

Vector3 OrientationAxis(const CellMatrices& cell, const OrientationText& text, AxisUse use) {
    const Vector3& n = text.numbers;
    switch (text.form) {
    case OrientationForm::Direction: return CleanDirection(CrystalDirection(cell.cell, n));
    case OrientationForm::PlaneNormal: return CleanDirection(MatrixTimesVector(cell.reciprocal, n));
    case OrientationForm::Cartesian: break;
    }
    if (use == AxisUse::Camera && text.single_axis) {
        // The crystal axis the layer h, k or l = L lies across, with the number's sign.
        const int axis = n.x != 0.0f ? 0 : n.y != 0.0f ? 1 : 2;
        const float number = axis == 0 ? n.x : axis == 1 ? n.y : n.z;
        const auto& row = cell.cell.m[static_cast<std::size_t>(axis)];
        return CleanDirection(ScaleVector(number < 0 ? -1.0f : 1.0f, {row[0], row[1], row[2]}));
    }
    return Normalise(n);
}

Matrix3 PhotographOrientation(const CellMatrices& cell, const OrientationText& text, AxisUse use) {
    return BuildOrientation(OrientationAxis(cell, text, use));
}

LayerRule LayerRuleOf(const OrientationText& text) {
    LayerRule rule;
    const Vector3& n = text.numbers;
    if (text.form == OrientationForm::Direction) {
        rule.indexed = true;
        rule.weights = n;
    } else if (text.form == OrientationForm::Cartesian && text.single_axis) {
        rule.indexed = true;
        rule.weights = {n.x != 0.0f ? 1.0f : 0.0f, n.y != 0.0f ? 1.0f : 0.0f,
                        n.z != 0.0f ? 1.0f : 0.0f};
    }
    return rule;
}

bool LayerTakes(const LayerRule& rule, const Matrix3& toCamera, int layer, int h, int k, int l) {
    if (rule.indexed) {
        const double index = static_cast<double>(h) * rule.weights.x +
                             static_cast<double>(k) * rule.weights.y +
                             static_cast<double>(l) * rule.weights.z;
        return std::fabs(index - layer) <= LayerTolerance;
    }
    const Vector3 hkl{static_cast<float>(h), static_cast<float>(k), static_cast<float>(l)};
    return std::fabs(MatrixTimesVector(toCamera, hkl).z) <= ZeroLayerTolerance;
}

bool LiesOnCameraAxis(const OrientationText& text, const Matrix3& toCamera, int h, int k, int l) {
    if (text.form == OrientationForm::Cartesian) {
        const Vector3& u = text.numbers;
        const bool ux = u.x != 0.0f, uy = u.y != 0.0f, uz = u.z != 0.0f;
        return (!ux && !uy && h == 0 && k == 0) || (!ux && !uz && h == 0 && l == 0) ||
               (!uy && !uz && k == 0 && l == 0);
    }
    return LiesAlongCameraAxis(toCamera, h, k, l);
}

bool LiesAlongCameraAxis(const Matrix3& toCamera, int h, int k, int l) {
    const Vector3 r = MatrixTimesVector(
        toCamera, {static_cast<float>(h), static_cast<float>(k), static_cast<float>(l)});
    return std::hypot(r.x, r.y) <= OnAxisShare * Length(r);
}

} // namespace lambro
