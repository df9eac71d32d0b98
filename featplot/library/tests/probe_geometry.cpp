// The probe's commands for the property-line and house-point exports, which hand their
// results to the CAD handler of the process (the host layer):
//   cad on | cad off   registers the probe's handler, or removes it      -> ok
//   property T         SendPropertyDataToMDL (leading arguments 1 2 3)   -> the items
//   house T            SendHousePointsToMDL (leading arguments 1 2)      -> the items
// The items delivered during the call answer on one line, separated by tabs, each as
// kind|figures|text: the figures with 17 significant digits, one space apart, and "-" for
// no text. No item answers an empty line.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "featplot.h"
#include "platform/featplot_host.h"

namespace featplot_probe {
namespace {

template <class F>
F geometry_sym(void* lib, const char* name) {
    void* p = dlsym(lib, name);
    if (!p) {
        std::cerr << "probe: missing export " << name << "\n";
        std::exit(3);
    }
    return reinterpret_cast<F>(p);
}

void append_item(const FeatplotCadItem* item, void* context) {
    std::string& out = *static_cast<std::string*>(context);
    if (!out.empty()) out += '\t';
    out += item->kind;
    out += '|';
    for (int32_t i = 0; i < item->value_count; ++i) {
        char figure[64];
        std::snprintf(figure, sizeof figure, "%s%.17g", i ? " " : "", item->values[i]);
        out += figure;
    }
    out += '|';
    out += item->text ? item->text : "-";
}

std::string g_items;

}  // namespace

std::optional<std::string> run_geometry_command(void* lib, std::istringstream& in,
                                                const std::string& cmd) {
    if (cmd == "cad") {
        std::string state;
        in >> state;
        if (state == "on") {
            featplot_host_set_cad_handler(append_item, &g_items);
        } else {
            featplot_host_set_cad_handler(nullptr, nullptr);
        }
        return std::string("ok");
    }
    if (cmd == "property" || cmd == "house") {
        int32_t tag = 0;
        in >> tag;
        g_items.clear();
        if (cmd == "property") {
            geometry_sym<decltype(&SendPropertyDataToMDL)>(lib, "SendPropertyDataToMDL")(1, 2, 3,
                                                                                         tag);
        } else {
            geometry_sym<decltype(&SendHousePointsToMDL)>(lib, "SendHousePointsToMDL")(1, 2, tag);
        }
        return g_items;
    }
    return std::nullopt;
}

}  // namespace featplot_probe
