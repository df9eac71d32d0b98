// Inside the library: the code-table lookups with the size of the caller's buffer, for
// the library's own callers (the annotation edit, the shot data editor), and the copy
// that every text output goes through.
#pragma once

#include <cstddef>
#include <cstdint>

#include "featplot.h"

namespace featplot {

// The draw-routine buffer of AddAnnotationToFeature and the feature-name buffer of the
// shot data editor.
constexpr std::size_t kDrawRoutineBufferSize = 60;
constexpr std::size_t kFeatureNameBufferSize = 80;

// Copies text (null as empty) into dest, which holds size bytes: at most size - 1 bytes,
// then the terminator. A longer text is cut between two characters where it is UTF-8 and
// by bytes otherwise (utf8_cut.h), and fills dest with zeros after it. Nothing is written
// past dest[size - 1].
void copy_text(char* dest, std::size_t size, const char* text);

// GetCodeTBLdata with the draw-routine buffer's size.
int32_t code_table_data(int32_t code, char* drawRoutine, std::size_t drawRoutineSize,
                        FeatureDrawInfo* info);

// IdentifyFeature with the feature-name buffer's size.
int32_t identify_feature(int32_t code, char* featureName, std::size_t featureNameSize);

}  // namespace featplot
