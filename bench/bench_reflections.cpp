// Benchmark of the reflection computation (not a test): NaCl, alpha-quartz and a P1 cell of
// 1000 atoms at index limits 5, 10 and 20 (Laue) and over the whole Cu sphere (powder), in
// the classic and (over the Cu sphere) in the exact intensity model, the latter with B 0 and
// with a B of its own for every atom; time
// per reflection and per reflection-atom pair; a plain recurrence loop over the same number
// of phase factors; and gemmi's structure-factor calculation on the 1000-atom cell (Debian
// python3-gemmi).
//
// Usage: bench_reflections [repeats] [--no-gemmi | --profile]
//        (--profile: only the 1000-atom cell over the Cu sphere, repeats times, for a profiler)
//        (run from anywhere; data is found beside the source)
#include "crystal/anomalous_dispersion.h"
#include "crystal/form_factors.h"
#include "diffraction/exact_reflections.h"
#include "diffraction/reflections.h"
#include "diffraction/structure_factor.h"
#include "diffraction/structure_factor_kernels.h"
#include "large_p1_cell.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace lambro;
namespace fs = std::filesystem;

namespace {

const fs::path SourceDir = fs::path(__FILE__).parent_path().parent_path();

struct Sample {
    std::string name;
    CrystalStructure cell;
    AtomList atoms;
    SpaceGroupInfo group;
    FormFactorTable form_factors;
};

AtomSite Atom(int z, double x, double y, double zc) {
    auto wrap = [](double v) { return static_cast<float>(v - std::floor(v)); };
    AtomSite a;
    a.atomic_number = z;
    a.x = wrap(x);
    a.y = wrap(y);
    a.z = wrap(zc);
    return a;
}

CrystalStructure Cell(float a, float b, float c, float al, float be, float ga) {
    CrystalStructure s;
    s.a = a, s.b = b, s.c = c, s.alpha = al, s.beta = be, s.gamma = ga;
    return s;
}

void LoadFormFactors(Sample& s) {
    std::vector<std::string> lines;
    std::string path = (SourceDir / "data" / "SYSTEM" / "lb.fft").string();
    if (!ReadTextLines(path, lines)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    ReadFormFactors(lines, s.atoms, s.form_factors);
}

Sample SodiumChloride() {
    Sample s{"NaCl", Cell(5.6402f, 5.6402f, 5.6402f, 90, 90, 90), {}, {}, {}};
    const double f[4][3] = {{0, 0, 0}, {0, .5, .5}, {.5, 0, .5}, {.5, .5, 0}};
    for (const auto& t : f) {
        s.atoms.push_back(Atom(11, t[0], t[1], t[2]));
        s.atoms.push_back(Atom(17, t[0] + .5, t[1] + .5, t[2] + .5));
    }
    s.group.conditions.fill(0);
    s.group.conditions[Classhkl - 1] = LatticeF;
    return s;
}

Sample AlphaQuartz() {
    Sample s{"alpha-quartz", Cell(4.9134f, 4.9134f, 5.4052f, 90, 90, 120), {}, {}, {}};
    // P 32 2 1: the six operators applied to Si (x, 0, 0) and O (x, y, z).
    auto images = [&](int z, double x, double y, double w) {
        const double p[6][3] = {{x, y, w},  {-y, x - y, w + 2.0 / 3},  {-x + y, -x, w + 1.0 / 3},
                                {y, x, -w}, {x - y, -y, -w + 1.0 / 3}, {-x, -x + y, -w + 2.0 / 3}};
        for (const auto& q : p) {
            AtomSite a = Atom(z, q[0], q[1], q[2]);
            bool known = std::any_of(s.atoms.begin(), s.atoms.end(), [&](const AtomSite& b) {
                return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
                       std::fabs(a.z - b.z) < 1e-3f;
            });
            if (!known) s.atoms.push_back(a);
        }
    };
    images(14, 0.4697, 0, 0);
    images(8, 0.4135, 0.2669, 0.1191);
    s.group.conditions.fill(0);
    s.group.conditions[Class00l - 1] = 18; // l = 3n
    return s;
}

Sample LargeP1(int atoms) {
    Sample s{"P1 " + std::to_string(atoms) + " atoms",
             bench::LargeP1Lattice(),
             bench::LargeP1Atoms(atoms),
             {},
             {}};
    s.group.conditions.fill(0);
    return s;
}

struct Timing {
    double best = 0, median = 0, worst = 0; // seconds
};

// Processor time of this thread, so that other work on a loaded machine does not count.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <class F> Timing Time(int repeats, F&& f) {
    std::vector<double> t;
    for (int i = 0; i < repeats; ++i) {
        double start = ThreadSeconds();
        f();
        t.push_back(ThreadSeconds() - start);
    }
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2], t.back()};
}

// The plain loop the goal compares with: one phase factor per reflection and atom,
// advanced by one complex multiplication, summed with the atom's weight.
double PlainRecurrence(std::size_t reflections, const AtomList& atoms) {
    std::size_t n = atoms.size();
    std::vector<float> pr(n, 1.0f), pi(n, 0.0f), sr(n), si(n);
    for (std::size_t i = 0; i < n; ++i) {
        sr[i] = std::cos(6.2831853f * atoms[i].z);
        si[i] = std::sin(6.2831853f * atoms[i].z);
    }
    double total = 0;
    for (std::size_t r = 0; r < reflections; ++r) {
        float re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            float a = pr[i] * sr[i] - pi[i] * si[i];
            float b = pr[i] * si[i] + pi[i] * sr[i];
            pr[i] = a;
            pi[i] = b;
            re += 6.0f * a;
            im += 6.0f * b;
        }
        total += std::sqrt(re * re + im * im);
    }
    return total;
}

ReflectionList Run(const Sample& s, int limit) {
    ExperimentSettings settings;
    settings.h_max = settings.k_max = settings.l_max = limit;
    MethodWavelengths w{};
    CrystalView view{s.cell, s.atoms, s.group, s.form_factors};
    return ComputeReflections(view, 1, settings, w); // Laue at 30 kV
}

// Powder reflections over the whole sphere of Cu K-alpha (2-theta up to 180 degrees, no
// |F| threshold): the limits are the largest indices the sphere reaches.
ReflectionList RunCuSphere(const Sample& s) {
    const float lambda = (2 * 1.540562f + 1.54439f) / 3;
    ExperimentSettings settings;
    settings.h_max = static_cast<int>(2 * s.cell.a / lambda);
    settings.k_max = static_cast<int>(2 * s.cell.b / lambda);
    settings.l_max = static_cast<int>(2 * s.cell.c / lambda);
    settings.tt_min = 0;
    settings.tt_max = 180;
    settings.theta_or_d = 0;
    settings.f_min = 0;
    MethodWavelengths w{};
    w[2] = lambda;
    CrystalView view{s.cell, s.atoms, s.group, s.form_factors};
    return ComputeReflections(view, 2, settings, w);
}

// The same sphere in the exact intensity model (f' f'' of the shipped table at the mean
// wavelength).
ReflectionList RunCuSphereExact(const Sample& s, const DispersionTable& dispersion) {
    const float lambda = (2 * 1.540562f + 1.54439f) / 3;
    ExperimentSettings settings;
    settings.h_max = static_cast<int>(2 * s.cell.a / lambda);
    settings.k_max = static_cast<int>(2 * s.cell.b / lambda);
    settings.l_max = static_cast<int>(2 * s.cell.c / lambda);
    settings.f_min = 0;
    MethodWavelengths w{};
    w[2] = lambda;
    CrystalView view{s.cell, s.atoms, s.group, s.form_factors};
    return ComputeExactReflections(view, 2, settings, MakeRadiationTable(0, 0, 0), w, dispersion,
                                   false);
}

DispersionTable LoadDispersion(const Sample& s) {
    std::vector<std::string> lines;
    std::string path = (SourceDir / "data" / "SYSTEM" / "lb.ano").string();
    DispersionTable table;
    if (!ReadWholeTextLines(path, lines) || !ReadDispersion(lines, s.atoms, table).ok()) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return table;
}

// gemmi's time for the reflections of the list; false when gemmi cannot be run.
bool GemmiTime(const Sample& s, const ReflectionList& list, int repeats, std::string& out) {
    fs::path job = fs::temp_directory_path() / "lambro-bench-gemmi.txt";
    {
        std::ofstream f(job);
        f << "cell " << s.cell.a << " " << s.cell.b << " " << s.cell.c << " " << s.cell.alpha << " "
          << s.cell.beta << " " << s.cell.gamma << "\n";
        for (const auto& a : s.atoms)
            f << "atom " << a.atomic_number << " " << a.x << " " << a.y << " " << a.z << "\n";
        for (const auto& r : list)
            f << "hkl " << r.h << " " << r.k << " " << r.l << " " << r.f << "\n";
    }
    std::string command = "/usr/bin/python3 '" +
                          (SourceDir / "bench" / "gemmi_structure_factors.py").string() + "' '" +
                          job.string() + "' " + std::to_string(repeats) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int status = pclose(pipe);
    fs::remove(job);
    return status == 0;
}

// The |F| sums alone (RowStructureFactors) for every reflection of the list, row by row, no
// Friedel mates taken from each other: seconds of the best run.
Timing SumsAlone(const Sample& s, const ReflectionList& list, int repeats) {
    int hMax = 0, kMax = 0, lMax = 0;
    for (const Reflection& r : list) {
        hMax = std::max(hMax, std::abs(r.h));
        kMax = std::max(kMax, std::abs(r.k));
        lMax = std::max(lMax, std::abs(r.l));
    }
    StructureFactorTables tables = PrepareStructureFactors(s.atoms, hMax, kMax, lMax);
    ReflectionList sorted = list;
    std::sort(sorted.begin(), sorted.end(), [](const Reflection& a, const Reflection& b) {
        return std::tie(a.h, a.k, a.l) < std::tie(b.h, b.k, b.l);
    });
    std::vector<int> l;
    std::vector<double> factors(sorted.size() * tables.element.size(), 1.0);
    std::vector<float> f(sorted.size());
    for (const Reflection& r : sorted) l.push_back(r.l);
    return Time(repeats, [&] {
        std::size_t first = 0;
        while (first < sorted.size()) {
            std::size_t end = first;
            while (end < sorted.size() && sorted[end].h == sorted[first].h &&
                   sorted[end].k == sorted[first].k)
                ++end;
            RowStructureFactors(tables, sorted[first].h, sorted[first].k, l.data() + first,
                                static_cast<int>(end - first),
                                factors.data() + first * tables.element.size(), f.data() + first);
            first = end;
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    int repeats = 5;
    bool withGemmi = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-gemmi") {
            withGemmi = false;
        } else if (std::string(argv[i]) == "--profile") { // the large cell over the sphere
            Sample large = LargeP1(1000);
            LoadFormFactors(large);
            for (int run = 0; run < repeats; ++run) RunCuSphere(large);
            return 0;
        } else
            repeats = std::max(1, std::atoi(argv[i]));
    }
    std::vector<Sample> samples = {SodiumChloride(), AlphaQuartz(), LargeP1(1000)};
    for (auto& s : samples) LoadFormFactors(s);

    std::printf("Reflections (Laue, 30 kV; and powder over the Cu sphere; Cu ex: the exact model "
                "with B 0, Cu exB: with a B per atom), thread processor time, "
                "best of %d runs; "
                "|F| sums: %s\n",
                repeats, RowSumVersions().front().name.c_str());
    std::printf("%-16s %6s %6s %5s %10s %10s %10s %10s %9s\n", "structure", "limit", "refl",
                "atoms", "best ms", "median ms", "worst ms", "us/refl", "ns/pair");
    auto row = [](const Sample& s, const char* limit, const ReflectionList& list, Timing t) {
        double pairs = static_cast<double>(list.size()) * s.atoms.size();
        std::printf("%-16s %6s %6zu %5zu %10.3f %10.3f %10.3f %10.3f %9.3f\n", s.name.c_str(),
                    limit, list.size(), s.atoms.size(), t.best * 1e3, t.median * 1e3, t.worst * 1e3,
                    t.best * 1e6 / list.size(), t.best * 1e9 / pairs);
    };
    double largeTen = 0, largeSphere = 0;
    ReflectionList largeTenList, largeSphereList;
    for (const auto& s : samples) {
        for (int limit : {5, 10, 20}) {
            ReflectionList list;
            Timing t = Time(repeats, [&] { list = Run(s, limit); });
            row(s, std::to_string(limit).c_str(), list, t);
            if (s.atoms.size() == 1000 && limit == 10) {
                largeTen = t.best;
                largeTenList = list;
            }
        }
        ReflectionList list;
        Timing t = Time(repeats, [&] { list = RunCuSphere(s); });
        row(s, "Cu", list, t);
        if (s.atoms.size() == 1000) {
            largeSphere = t.best;
            largeSphereList = list;
        }
        // The exact model over the same sphere: B 0 (one group per element), then every atom
        // with a B of its own (one group per atom).
        const DispersionTable dispersion = LoadDispersion(s);
        Timing exact = Time(repeats, [&] { list = RunCuSphereExact(s, dispersion); });
        row(s, "Cu ex", list, exact);
        Sample withB = s;
        for (std::size_t i = 0; i < withB.atoms.size(); ++i)
            withB.atoms[i].b_factor = 0.5f + 0.001f * static_cast<float>(i);
        exact = Time(repeats, [&] { list = RunCuSphereExact(withB, dispersion); });
        row(s, "Cu exB", list, exact);
    }

    const Sample& large = samples.back();
    volatile double sink = 0;
    std::printf("\nplain recurrence loop (one phase factor per atom advanced by one complex "
                "product per reflection):\n");
    for (auto [name, list, lambro] : {std::tuple{"limit 10", &largeTenList, largeTen},
                                      std::tuple{"Cu sphere", &largeSphereList, largeSphere}}) {
        Timing plain =
            Time(repeats, [&] { sink = sink + PlainRecurrence(list->size(), large.atoms); });
        double pairs = static_cast<double>(list->size()) * large.atoms.size();
        Timing sums = SumsAlone(large, *list, repeats);
        std::printf("  %-9s %zu x %zu: best %.3f ms, %.3f ns/pair; LAMBRO %.3f ns/pair, "
                    "LAMBRO / plain loop %.2f\n",
                    name, list->size(), large.atoms.size(), plain.best * 1e3,
                    plain.best * 1e9 / pairs, lambro * 1e9 / pairs, lambro / plain.best);
        std::printf("  %-9s |F| sums alone, every reflection summed: %.3f ms, %.3f ns/pair\n", "",
                    sums.best * 1e3, sums.best * 1e9 / pairs);
    }
    if (!withGemmi) return 0;

    std::string gemmi;
    if (GemmiTime(large, largeTenList, std::min(repeats, 3), gemmi)) {
        double seconds = 0, median = 0, worst = 0, f000 = 0;
        std::sscanf(gemmi.c_str(), "seconds %lf %lf max_dF %lf F000 %lf", &seconds, &median, &worst,
                    &f000);
        std::printf("gemmi, same cell and %zu reflections: best %.3f ms, median %.3f ms\n",
                    largeTenList.size(), seconds * 1e3, median * 1e3);
        std::printf("gemmi / LAMBRO: %.1f (goal: at least 20)\n", seconds / largeTen);
        std::printf("largest |F| difference to gemmi: %.3g (F000 %.6g, %.2g of F000)\n", worst,
                    f000, worst / f000);
    } else {
        std::printf("gemmi could not be run (Debian python3-gemmi):\n%s\n", gemmi.c_str());
        return 1;
    }
    return 0;
}
