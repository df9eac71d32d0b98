// The statements featplot runs through its record sets. Tags, codes and shot numbers are
// written as decimal text; a table name comes only from the fixed lists (table_names.h), and
// a builder given any other name answers nothing, so the open that needed it fails. A text
// value read from a database (a category) is never part of a statement: it goes into the
// set's m_strParams for the statement's '?' marker.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cstring.h"

namespace featplot {

// All columns of [Feature Data] for one tag (CFeatureSet).
CString FeatureByTagSql(int32_t tag);

// The nine shot columns, in bind order, of the tag's good shots by ascending shot number
// (CDataSet, snapshot).
CString GoodShotsSql(int32_t tag);
// The same for every shot of the tag, good or not (CDataSet, dynaset).
CString AllShotsSql(int32_t tag);

// All columns of a feature-code table (CFtblSet) or scale table (CScaleSet) for one code.
std::optional<CString> FeatureCodeSql(const char* table, int32_t code);
std::optional<CString> ScaleSql(const char* table, int32_t code);

// All columns of [Curb and Gutter Data] for one tag (CCurbGutterSet).
CString CurbGutterByTagSql(int32_t tag);

// All columns of [Eccentric Data] for one shot of one tag (CEccentricSet).
CString EccentricSql(int32_t tag, int32_t shot_number);

// All columns of [TC House Data] and of [Property Line Data] for one tag, in point and line
// order (CTCHouseSet, CPropertySet).
CString HousePointsSql(int32_t tag);
CString PropertyLinesSql(int32_t tag);

// Message of the rows of an annotation table whose Category equals the one parameter, the
// chosen category (CAnnoSet in mode 2). The comparison is '=', not LIKE: a category holding
// '%' or '_', or differing from another only in case, selects its own messages alone.
std::optional<CString> AnnotationMessagesSql(const char* table);

// For plain sets on a connection to the reference database, read by column position:
// the distinct [Code Category] values of a feature-code table;
std::optional<CString> CodeCategoriesSql(const char* table);
// [Feature Name] and [Code Number] of the codes whose [Code Category] is the one parameter,
// by ascending code;
std::optional<CString> FeaturesInCategorySql(const char* table);
// [Feature Name] of one code.
std::optional<CString> FeatureNameSql(const char* table, int32_t code);

}  // namespace featplot
