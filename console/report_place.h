// The report file's part in the frame's start and error exits (report.cpp),
// for frame.cpp; programs use the report through frame.h.
#pragma once

namespace console {

// Finds out at start, before the first question, how the report will reach
// "result.out" and whether it can: renamed over it from a temporary file, or,
// where "result.out" is a regular file the user may write and either a rename
// cannot work or a new file could not carry its owner, group or extended
// attributes of the user namespace, written into it at the close, so that it
// keeps them. What cannot be put in place either way
// is told with the reason and ends the run with status 2. Nothing is opened,
// created or truncated.
void check_report_place();

// Closes the report, when it is open, and puts it in place. A failure is told
// on the console and the temporary file removed; the answer is then false.
bool close_report_and_tell();

}  // namespace console
