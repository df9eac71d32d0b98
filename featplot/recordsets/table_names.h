// The fixed table names of the two databases. A statement names a table only when the name
// is one of these; a name from anywhere else (the mailbox included) is checked first.
#pragma once

namespace featplot {

// Reference database: feature-code tables, scale tables, annotation tables.
extern const char* const kFeatureCodeTables[4];
extern const char* const kScaleTables[8];
extern const char* const kAnnotationTables[2];

bool IsFeatureCodeTable(const char* name);
bool IsScaleTable(const char* name);
bool IsAnnotationTable(const char* name);

}  // namespace featplot
