// The mailbox record shared by every process that has featplot loaded.
//
// The record lives in a shared file mapping (owner-only, mode 0600) next to
// a process-shared robust mutex that makes every read and every test-and-set on it
// one indivisible step for all processes. A step that writes keeps a copy of the
// record until it ends, so that a step cut short by the death of its process is undone
// whole. A lock file beside the segment tells the first loader (which creates the
// segment from the initial values) and the last one (which removes it): each loaded
// process holds a shared lock on it, so a process that dies without unloading leaves
// nothing that the next first loader would take for live state.
#pragma once

#include "featplot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace featplot {

// Where the mailbox lives. Read once when the library is loaded.
//
// The record is a file mapped into every process, kept in a folder of the user's own, where no
// other user can create, replace or remove its files (in a folder that everyone can write to,
// another user who creates its name first would keep the user's processes apart). The folder is
// the first of these that is safe (an absolute path to a real directory, not a link, of this
// user, that nobody else may write to):
//   1. the user's runtime directory, XDG_RUNTIME_DIR;
//   2. /run/user/<uid>;
//   3. ".featplot" in the home folder ($HOME, or the user's entry when HOME is not an absolute
//      path), when that home folder belongs to this user (root with another user's HOME makes
//      nothing there); created 0700 when missing, and given its owner's permissions back
//      when a umask took them away.
// The default mailbox is the file "featplot-mailbox" there. FEATPLOT_MAILBOX="/name" names a
// mailbox of its own in the same folder ("featplot-mailbox.name"); "/folder/name", a full path,
// puts the record at that path: the folder must be a real directory (not a link), the name
// follows the rules of "/name", and when other users can write to that folder it is said on
// standard error. The lock file is the record's path with "#lock" added; "#" cannot stand in a
// mailbox name, so no mailbox's record can be another one's lock file.
//
// The folder is opened once when the process attaches, checked on what was opened, and the
// lock and the record are reached only through that descriptor: a folder swapped for another
// one after it was chosen is never written to. A first loader replaces only a stale record of
// this user (a regular file of this user, owner-only, of the record's size or empty, with its
// lock file beside it); anything else at the record's or the lock's name is left alone, said
// on standard error, and the process works on a mailbox of its own. So does a process that
// cannot reserve the record's space (a full file system): the space is reserved before the
// record is mapped, so that a full disk never ends a process with a bus error.
struct MailboxSettings {
    std::string segmentPath;  // the file that holds the record
    std::string lockPath;     // the lock file that tells first and last loader
    std::string folder;       // the folder that holds both
    std::string recordName;   // the record's name in that folder (the lock's adds "#lock")
    // A full path in FEATPLOT_MAILBOX: the folder need not be the user's own.
    bool explicitPlace = false;
    // Why the setting cannot be used; when not empty the process works on a record of
    // its own and never joins a mailbox it did not name.
    std::string problem;
    // Said on standard error when the process attaches (an explicit place that other users
    // can write to).
    std::string notice;
};

// The places the mailbox folder is chosen from, in order ("" for none).
struct MailboxPlaces {
    std::string runtimeDir;  // XDG_RUNTIME_DIR
    std::string runUserDir;  // /run/user/<uid>
    std::string homeDir;     // the home folder, which holds ".featplot"
};
MailboxPlaces mailbox_places_from_environment();

// The settings for a FEATPLOT_MAILBOX value (null: not set) with the folder chosen from the
// places. Creates the folder under the home folder when it is the one chosen and missing. When
// no place qualifies, the problem names each one with its reason (missing, a link, its owner,
// its mode).
MailboxSettings mailbox_settings(const char* setting, const MailboxPlaces& places);
// The settings of the mailbox named "/name" (or at the full path), as FEATPLOT_MAILBOX gives it.
MailboxSettings mailbox_settings_for_name(const std::string& name);
// From FEATPLOT_MAILBOX, XDG_RUNTIME_DIR and HOME, as described above.
MailboxSettings mailbox_settings_from_environment();

// Longest connect string the record holds (its field has room for the terminator).
constexpr std::size_t kMaxConnectString = sizeof(SharedState::connectString) - 1;

// The initial record.
SharedState initial_shared_state();

// Table names that follow from the drawing parameters.
const char* feature_table_name(int32_t units, int32_t oldTable);
const char* scale_table_name(int32_t units, int32_t scaleIndex);

struct DrawParameters {
    int32_t units;
    int32_t oldFeatureTable;
    int32_t scaleIndex;
};

// Attaches the calling process to the mailbox. Returns false when the shared record
// could not be used or the settings name a problem (said on standard error); the process
// then works on a record of its own, so that the exports keep their contracts within the
// process.
bool attach_mailbox(const MailboxSettings& settings);
// Detaches; the last process to detach removes the record and its lock file.
void detach_mailbox();
// True while the process works on the shared segment (not on a record of its own).
bool mailbox_is_shared();

// Every operation below is one indivisible step with respect to all processes.
namespace mailbox {

int32_t host_up();
int32_t mdl_up();
void set_mdl_up(int32_t value);

// Stores a connect string whole. A string longer than kMaxConnectString or holding a
// NUL is refused (returns false) and nothing changes. With markHostUp the same step
// sets hostUp to 1.
bool store_connect_string(std::string_view text, bool markHostUp);
std::string connect_string();

// Stores units, old-table choice and scale index with the two table names.
void set_draw_parameters(int32_t units, int32_t oldTable, int32_t scaleIndex);
DrawParameters draw_parameters();
// When a host is up, copies its drawing parameters into `out` and answers true; both in
// one step.
bool draw_parameters_if_host_up(DrawParameters& out);

// The current reference-table names, checked against the fixed lists; empty when
// the record holds a name outside them (no statement is built on such a name).
std::optional<std::string> feature_table();
std::optional<std::string> scale_table();

// A post: accepted (true) only when the CAD side is up, nothing is pending and the
// tag is not 0; then plotFeatureTag and plotPending are set.
bool try_post(int32_t tag);
int32_t plot_feature_tag();
int32_t plot_pending();
void complete_plot();  // plotFeatureTag and plotPending to 0
void set_plot_pending(int32_t value);

void export_tag(int32_t tag);
int32_t take_exported_tag();  // reads exportedTag and sets it to -1

// A copy of the whole record, read in one step.
SharedState snapshot();

}  // namespace mailbox
}  // namespace featplot
