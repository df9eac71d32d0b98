// The state exports that reach the project database: the CAD side's start and stop,
// the completion of a short connect string, the drawing parameters of a project
// without a host, and the name of the project database.
#include "exports.h"
#include "exports_feature.h"
#include "featplot.h"
#include "mailbox.h"
#include "process_state.h"

#include "recordsets/record_sets.h"

#include <optional>
#include <string>

using namespace featplot;

namespace {

// A connect string shorter than this names no data source: the user is asked for one.
constexpr int kShortConnectString = 7;

// The caller's buffer of GetErrorFileName: 255 bytes and the terminator.
constexpr std::size_t kErrorFileNameBufferSize = 256;

// The connect string that a set's own connection now holds, when it made one.
std::optional<std::string> completed_connect(const CRecordset& set) {
    if (!set.m_pDatabase || !set.m_pDatabase->IsOpen()) {
        return std::nullopt;
    }
    return set.m_pDatabase->GetConnect().str();
}

// Completes a short connect string by opening `set` on it (the driver manager then asks
// for a data source) and stores the completed one in the mailbox. Answers the string
// to go on with, or nothing when no connection could be made (the question was
// cancelled, the source picked cannot be reached) or the completed string does not
// fit the mailbox whole.
template <class Set>
std::optional<std::string> complete_short_connect(Set& set, const std::string& given) {
    set.m_strConnect = given.c_str();
    set.Open(CRecordset::dynaset, nullptr, CRecordset::none);
    set.Close();
    const std::optional<std::string> completed = completed_connect(set);
    if (!completed || !mailbox::store_connect_string(*completed, false)) {
        return std::nullopt;
    }
    return completed;
}

// Whether a connection can be made with a connect string that names its data source.
bool can_connect(const std::string& connect) {
    CDatabase database;
    const bool ok = database.OpenEx(connect.c_str(), CDatabase::noOdbcDialog) != FALSE;
    database.Close();
    return ok;
}

}  // namespace

FEATPLOT_EXPORT void SetTamselDataSource(CString connect) {
    const ExportCall call;
    if (!call) return;
    // A string the mailbox cannot hold whole is refused: cut, it could name another file.
    mailbox::store_connect_string(connect.str(), true);
}

FEATPLOT_EXPORT void GetTamselDrawParameters(int32_t* units, int32_t* oldTable,
                                             int32_t* scaleIndex) {
    const ExportCall call;
    if (!call) return;
    DrawParameters p{};
    if (mailbox::draw_parameters_if_host_up(p)) {
        *units = p.units;
        *oldTable = p.oldFeatureTable;
        *scaleIndex = p.scaleIndex;
        return;
    }
    // No host: the project's own parameters, stored for every process.
    CProjectPramSet set;
    set.m_strConnect = mailbox::connect_string().c_str();
    if (set.Open() && !(set.IsBOF() && set.IsEOF())) {
        p = {set.m_nProjectUnits, set.m_nDrawingTable, set.m_nScale};
        set.Close();
        mailbox::set_draw_parameters(p.units, p.oldFeatureTable, p.scaleIndex);
    } else {
        // Unreadable or empty: hand out what the mailbox holds and store nothing.
        set.Close();
        p = mailbox::draw_parameters();
    }
    *units = p.units;
    *oldTable = p.oldFeatureTable;
    *scaleIndex = p.scaleIndex;
}

FEATPLOT_EXPORT void MicroStationUp(void) {
    const ExportCall call;
    if (!call) return;
    // The cursors of an earlier start without CloseDataTables are released first.
    delete g_pShotSet;
    delete g_pFeatureSet;
    g_pShotSet = new CDataSet;
    g_pFeatureSet = new CFeatureSet;

    std::string local = mailbox::connect_string();
    bool connected = false;
    if (static_cast<int>(local.size()) < kShortConnectString) {
        CMSQueSet temporary;
        if (const std::optional<std::string> completed = complete_short_connect(temporary, local)) {
            local = *completed;
            connected = true;
        }
    } else {
        connected = can_connect(local);
    }
    g_pShotSet->m_strConnect = local.c_str();
    g_pFeatureSet->m_strConnect = local.c_str();
    // A CAD side that cannot reach the project cannot read features: it is down (also
    // when an earlier start had brought it up, since its cursors are replaced), so that
    // no post is accepted for it.
    mailbox::set_mdl_up(connected ? 1 : 0);
}

FEATPLOT_EXPORT void VantrelUp(void) {
    const ExportCall call;
    if (!call) return;
    const std::string given = mailbox::connect_string();
    if (static_cast<int>(given.size()) < kShortConnectString) {
        CFeatureSet set;
        complete_short_connect(set, given);
    }
}

FEATPLOT_EXPORT void CloseDataTables(void) {
    const ExportCall call;
    if (!call) return;
    if (g_pShotSet && g_pShotSet->IsOpen()) {
        g_pShotSet->Close();
    }
    if (g_pFeatureSet && g_pFeatureSet->IsOpen()) {
        g_pFeatureSet->Close();
    }
    delete g_pShotSet;
    delete g_pFeatureSet;
    g_pShotSet = nullptr;
    g_pFeatureSet = nullptr;
    mailbox::set_mdl_up(0);
}

FEATPLOT_EXPORT void GetErrorFileName(char* name) {
    const ExportCall call;
    if (!call) return;
    CFeatureSet set;
    set.m_strConnect = mailbox::connect_string().c_str();
    CString database;
    if (set.Open()) {
        database = set.m_pDatabase->GetDatabaseName();
        set.Close();
    }
    database.Trim();
    copy_text(name, kErrorFileNameBufferSize, database.GetString());
}
