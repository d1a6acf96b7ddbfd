// What the section-runs fuzz target does with one input, shared with the regular tests
// that replay its seeds: a model file is opened, meshed and run through one P-M curve,
// as a user would with the mesh command and "Run P-M Analysis".
//
// The input: byte 0 chooses the mesh size, byte 1 the P-M step count and angle, the rest
// is the model file. The mesh size is a fraction of the section's larger extent (1 to 40
// divisions), so that any file meshes into at most a few thousand fibres and each input
// stays within the fuzzer's time budget; byte 0 values from 250 up give sizes the mesh
// command must refuse (0, negative, far too small). Steps run from 0 to 7, so 0 and 1
// (the end points alone; the division by zero) are met too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/curves.h"
#include "analysis/parallel_runs.h"
#include "mesh/mesh_section.h"
#include "model/grades.h"
#include "model/model.h"
#include "model/model_file.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "workspace/view_transform.h"

namespace zor::fuzz {

// Every count within its list: what a later command may read.
inline bool countsWithinLists(const Model& m) {
    auto fits = [](int count, std::size_t size) { return count >= 0 && (count == 0 || static_cast<std::size_t>(count) < size); };
    return fits(m.NFIB, m.FIB.size()) && fits(m.NCFIB, m.CFIB.size()) && fits(m.NSHELL, m.SHELL.size()) &&
           fits(m.NGNODE, m.GNODE.size()) && fits(m.NLNODE, m.LNODE.size()) && fits(m.NSNODE, m.SNODE.size()) &&
           fits(m.NKNODE, m.KNODE.size()) && fits(m.NMNODE, m.MNODE.size()) && fits(m.NBAR, m.BAR.size());
}

inline double meshSizeFor(std::uint8_t choice, const Model& m) {
    const double extent = std::max({static_cast<double>(m.XMAX) - m.XMIN, static_cast<double>(m.YMAX) - m.YMIN, 1.0});
    switch (choice) {
        case 255: return 0.0;
        case 254: return -extent;
        case 253: return extent * 1e-6;
        case 252: return 1e-300;
        default: return extent / (1 + choice % 40);
    }
}

// Runs one input. Returns false when the model was left with a count beyond its list.
inline bool runSection(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return true;
    const std::vector<std::string> lines =
        splitTextLines(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    Model m;
    FormCreateDefaults(m);
    CLEAR_MODEL(m);
    try {
        checkSecFileComplete(lines);
        LOAD_ZOR_SEC_DATA(m, lines, 1271, 800);
    } catch (const PlatformError&) {
        return true;
    }

    // The mesh command: its steps, the grades copied in, no mesh left when one fails.
    try {
        CLEAR_MESH(m);
        m.MESH_SIZE = m.MESH_H = meshSizeFor(data[0], m);
        CALC_POLY_ZONE(m, 1271, 800);
        meshSection(m, MeshGrades{1 + data[0] % 3, 1 + data[1] % 2, 1 + data[1] % 5}, {});
        try {
            GEN_FIB_MAT(m);
        } catch (...) {
            CLEAR_MESH(m);
            throw;
        }
    } catch (const PlatformError&) {
    }
    if (!countsWithinLists(m)) return false;

    // "Run P-M Analysis" with a small step count, at one of 32 angles.
    m.NPM = data[1] % 8;
    try {
        RUN_PM_CURVE_ANALYSIS(m, (data[1] / 8) * 11.25);
    } catch (const PlatformError&) {
    }
    return countsWithinLists(m);
}

}  // namespace zor::fuzz
