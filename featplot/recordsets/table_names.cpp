/*
 * Holds the three lists of allowed reference-table names and answers, for each list, whether a
 * given name is in it. The statement builders and CAnnoSet call these before putting a table name
 * into SQL.
 */
#include "recordsets/table_names.h"

#include <cstring>

namespace featplot {

const char* const kFeatureCodeTables[4] = {"[Feature English]", "[Feature Metric]",
                                           "[Old Feature English]", "[Old Feature Metric]"};
const char* const kScaleTables[8] = {
    "[10 Scale]",         "[25 Scale]",         "[50 Scale]",         "[100 Scale]",
    "[100 Metric Scale]", "[250 Metric Scale]", "[500 Metric Scale]", "[1000 Metric Scale]"};
const char* const kAnnotationTables[2] = {"[Annotation English]", "[Annotation Metric]"};

namespace {

// Compares whole strings byte for byte, so case and brackets count: "[10 Scale]" matches, while
// "[10 scale]" and "10 Scale" do not. A null name is refused before strcmp sees it.
template <size_t N>
bool listed(const char* const (&names)[N], const char* name) {
    if (!name) return false;
    for (const char* listed_name : names) {
        if (std::strcmp(listed_name, name) == 0) return true;
    }
    return false;
}

}  // namespace

bool IsFeatureCodeTable(const char* name) {
    return listed(kFeatureCodeTables, name);
}
bool IsScaleTable(const char* name) {
    return listed(kScaleTables, name);
}
bool IsAnnotationTable(const char* name) {
    return listed(kAnnotationTables, name);
}

}  // namespace featplot
