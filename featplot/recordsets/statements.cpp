/*
 * Assembles statements by concatenating fixed text, decimal numbers and, for the reference
 * builders, a listed table name. Each optional builder tests its table first and returns
 * std::nullopt before any text is built. The two shot builders share one column list, so they stay
 * identical.
 */
#include "recordsets/statements.h"

#include <string>

#include "recordsets/table_names.h"

namespace featplot {

namespace {

// The nine columns CDataSet binds, in its binding order. Naming them instead of using * leaves
// [Feature Tag Number] out of the result, so the positions line up.
const char kShotColumns[] =
    "[Shot Number], [Point Type], [DTM Code], [X Coordinate], [Y Coordinate], "
    "[Z Coordinate (elevation)], [Reflector Height], [Plot Elevation], [Good Point]";

// std::to_string writes a 32-bit value as plain decimal, with a leading '-' when negative. 42
// gives "42" and -7 gives "-7", so the WHERE clause becomes "= -7" with no quoting.
CString number(int32_t value) {
    return CString(std::to_string(value));
}

}  // namespace

CString FeatureByTagSql(int32_t tag) {
    return "SELECT * FROM [Feature Data] WHERE [Feature Tag Number] = " + number(tag);
}

CString GoodShotsSql(int32_t tag) {
    return CString("SELECT ") + kShotColumns +
           " FROM [Survey data shots] WHERE [Feature Tag Number] = " + number(tag) +
           " AND [Good Point] = TRUE ORDER BY [Shot Number] ASC";
}

CString AllShotsSql(int32_t tag) {
    return CString("SELECT ") + kShotColumns +
           " FROM [Survey data shots] WHERE [Feature Tag Number] = " + number(tag) +
           " ORDER BY [Shot Number] ASC";
}

// Example: ("[Feature Metric]", 12) gives "SELECT * FROM [Feature Metric] WHERE [Code Number] =
// 12". "Feature Metric" without brackets is not listed and gives std::nullopt.
std::optional<CString> FeatureCodeSql(const char* table, int32_t code) {
    if (!IsFeatureCodeTable(table)) return std::nullopt;
    return CString("SELECT * FROM ") + table + " WHERE [Code Number] = " + number(code);
}

std::optional<CString> ScaleSql(const char* table, int32_t code) {
    if (!IsScaleTable(table)) return std::nullopt;
    return CString("SELECT * FROM ") + table + " WHERE [Code Number] = " + number(code);
}

CString CurbGutterByTagSql(int32_t tag) {
    return "SELECT * FROM [Curb and Gutter Data] WHERE [Feature Tag Number] = " + number(tag);
}

CString EccentricSql(int32_t tag, int32_t shot_number) {
    return "SELECT * FROM [Eccentric Data] WHERE [Feature Tag Number] = " + number(tag) +
           " AND [Shot Number] = " + number(shot_number);
}

CString HousePointsSql(int32_t tag) {
    return "SELECT * FROM [TC House Data] WHERE [Feature Tag Number] = " + number(tag) +
           " ORDER BY [Point Number] ASC";
}

CString PropertyLinesSql(int32_t tag) {
    return "SELECT * FROM [Property Line Data] WHERE [Feature Tag Number] = " + number(tag) +
           " ORDER BY [Line Number] ASC";
}

std::optional<CString> AnnotationMessagesSql(const char* table) {
    if (!IsAnnotationTable(table)) return std::nullopt;
    return CString("Select Message from ") + table + " where Category = ?";
}

std::optional<CString> CodeCategoriesSql(const char* table) {
    if (!IsFeatureCodeTable(table)) return std::nullopt;
    return CString("SELECT DISTINCT [Code Category] FROM ") + table;
}

std::optional<CString> FeaturesInCategorySql(const char* table) {
    if (!IsFeatureCodeTable(table)) return std::nullopt;
    return CString("SELECT [Feature Name], [Code Number] FROM ") + table +
           " WHERE [Code Category] = ? ORDER BY [Code Number] ASC";
}

std::optional<CString> FeatureNameSql(const char* table, int32_t code) {
    if (!IsFeatureCodeTable(table)) return std::nullopt;
    return CString("SELECT [Feature Name] FROM ") + table +
           " WHERE [Code Number] = " + number(code);
}

}  // namespace featplot
