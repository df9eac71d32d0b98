// The probe's commands for the feature, shot and code-table exports:
//   feature T        GetFeatureData      -> result code count annotation
//   dtmfeature T     GetDTM_FeatureData  -> result code count chain
//   shot             GetShotData         -> result number pointType plotElevation x y z
//   dtmshot          GetDTM_ShotData     -> result number pointType dtmCode x y z
//   codetbl C        GetCodeTBLdata      -> result name|routine|cell|lineCode|level|weight|
//                                           style|color|scale|textLevel
// A result of 0 is answered alone where the outputs carry nothing.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "featplot.h"

namespace featplot_probe {
namespace {

// Looks the export up by name in the loaded library and ends the probe with status 3 when it is
// missing, so a test sees a stopped process and a message on standard error rather than a call
// through a null pointer; F is given as the decltype of the header's declaration.
template <class F>
F feature_sym(void* lib, const char* name) {
    void* p = dlsym(lib, name);
    if (!p) {
        std::cerr << "probe: missing export " << name << "\n";
        std::exit(3);
    }
    return reinterpret_cast<F>(p);
}

// Uses 12 significant digits in default notation, so trailing zeros drop: 0.1 + 0.2 prints "0.3"
// and 1234.5 prints "1234.5".
std::string number(double value) {
    std::ostringstream out;
    out.precision(12);
    out << value;
    return out.str();
}

}  // namespace

// Answers nullopt for any command that is not its own, so the caller can offer the line to the
// next handler.
std::optional<std::string> run_feature_command(void* lib, std::istringstream& in,
                                               const std::string& cmd) {
    if (cmd == "feature" || cmd == "dtmfeature") {
        // The outputs start at 0, so a value the library leaves unwritten is answered as 0; a
        // missing tag is also read as 0.
        int32_t tag = 0, code = 0, count = 0;
        in >> tag;
        if (cmd == "feature") {
            char annotation[256] = {};
            const int32_t r = feature_sym<decltype(&GetFeatureData)>(lib, "GetFeatureData")(
                tag, &code, &count, annotation);
            return std::to_string(r) + " " + std::to_string(code) + " " + std::to_string(count) +
                   " " + annotation;
        }
        // The chain is an unsigned char, so std::to_string prints it as a number, not as a
        // character.
        unsigned char chain = 0;
        const int32_t r = feature_sym<decltype(&GetDTM_FeatureData)>(lib, "GetDTM_FeatureData")(
            tag, &code, &count, &chain);
        return std::to_string(r) + " " + std::to_string(code) + " " + std::to_string(count) + " " +
               std::to_string(chain);
    }
    if (cmd == "shot" || cmd == "dtmshot") {
        int32_t shot = 0;
        // The third output is plotElevation for "shot" and dtmCode for "dtmshot"; both exports
        // fill the same slot.
        int16_t pointType = 0, third = 0;
        double x = 0, y = 0, z = 0;
        const int32_t r = cmd == "shot"
                              ? feature_sym<decltype(&GetShotData)>(lib, "GetShotData")(
                                    &shot, &pointType, &third, &x, &y, &z)
                              : feature_sym<decltype(&GetDTM_ShotData)>(lib, "GetDTM_ShotData")(
                                    &shot, &pointType, &third, &x, &y, &z);
        if (r == 0) {
            return std::string("0");
        }
        return std::to_string(r) + " " + std::to_string(shot) + " " + std::to_string(pointType) +
               " " + std::to_string(third) + " " + number(x) + " " + number(y) + " " + number(z);
    }
    if (cmd == "codetbl") {
        int32_t code = 0;
        in >> code;
        // The text fields are appended as zero-terminated strings, so they start zeroed in case
        // the library writes nothing.
        char routine[256] = {};
        FeatureDrawInfo info{};
        const int32_t r =
            feature_sym<decltype(&GetCodeTBLdata)>(lib, "GetCodeTBLdata")(code, routine, &info);
        if (r == 0) {
            return std::string("0");
        }
        // Fields are split by '|' rather than spaces, so names that hold spaces stay apart.
        return std::to_string(r) + " " + info.featureName + "|" + routine + "|" + info.cellName +
               "|" + info.lineCodeName + "|" + std::to_string(info.level) + "|" +
               std::to_string(info.lineWeight) + "|" + std::to_string(info.lineStyle) + "|" +
               std::to_string(info.lineColor) + "|" + number(info.scale) + "|" +
               std::to_string(info.textLevel);
    }
    return std::nullopt;
}

}  // namespace featplot_probe
