/*
 * Binds each table of the project and reference databases to a record set class. The constructor
 * fixes how many columns the set binds and whether it opens as a snapshot or a dynaset.
 * GetDefaultConnect names the data source, and GetDefaultSQL names the table that an Open without
 * a statement reads. DoFieldExchange binds the member fields to result columns in call order.
 * Project sets connect through m_strConnect, which the caller fills in before opening; the
 * feature-code and scale sets use the fixed reference connect string, and CAnnoSet picks its bound
 * column at run time from m_nMode.
 */
#include "recordsets/record_sets.h"

#include "recordsets/table_names.h"

namespace {
// Shared by CFtblSet and CScaleSet, so those sets need no connect string from the caller; the
// project sets read theirs from m_strConnect instead.
constexpr const char* kReferenceConnect = "ODBC;DSN=tamsel";
}

// --- CFeatureSet ---------------------------------------------------------------------------

const CRuntimeClass CFeatureSet::classCFeatureSet = {"CFeatureSet", &CRecordset::classCRecordset};

// Every bound numeric and BOOL field starts at zero or FALSE, so a set that has not fetched a row
// yet holds these values rather than indeterminate ones.
CFeatureSet::CFeatureSet(CDatabase* database)
    : CRecordset(database),
      m_lFeatureTag(0),
      m_lSetupTag(0),
      m_nFeatureCode(0),
      m_nShotCount(0),
      m_bGoodFeature(FALSE),
      m_byDTMChain(0) {
    // m_nFields has to match the number of RFX calls in DoFieldExchange: here the eight from
    // [Feature Tag Number] to [DTM Chain]. A column added to one has to be added to the other.
    m_nFields = 8;
    // A snapshot is a static copy of the rows taken at Open; this is the type used by an Open that
    // is given no type of its own.
    m_nDefaultType = snapshot;
}

CFeatureSet::~CFeatureSet() = default;
// Returns m_strConnect as it stands at the call, so an Open before the caller fills it in gets an
// empty connect string.
CString CFeatureSet::GetDefaultConnect() {
    return m_strConnect;
}
// A bare bracketed table name: an Open without a statement of its own reads the whole [Feature
// Data] table through the bound columns.
CString CFeatureSet::GetDefaultSQL() {
    return "[Feature Data]";
}

// Each RFX call after SetFieldType binds the next output column: the first call takes the result's
// first column, and so on. FeatureByTagSql selects with *, which returns the table's own column
// order, so that order must match this one.
void CFeatureSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[Feature Tag Number]", m_lFeatureTag);
    RFX_Long(pFX, "[Setup Tag Number]", m_lSetupTag);
    RFX_Int(pFX, "[Feature Code]", m_nFeatureCode);
    RFX_Int(pFX, "[Shot Count]", m_nShotCount);
    RFX_Text(pFX, "[Annotation]", m_strAnnotation);
    RFX_Date(pFX, "[Time]", m_tTime);
    RFX_Bool(pFX, "[Good Feature]", m_bGoodFeature);
    RFX_Byte(pFX, "[DTM Chain]", m_byDTMChain);
}

// --- CDataSet ------------------------------------------------------------------------------

const CRuntimeClass CDataSet::classCDataSet = {"CDataSet", &CRecordset::classCRecordset};

CDataSet::CDataSet(CDatabase* database)
    : CRecordset(database),
      m_nShotNumber(0),
      m_byPointType(0),
      m_byDTMCode(0),
      m_dX(0),
      m_dY(0),
      m_dZ(0),
      m_fReflectorHeight(0),
      m_bPlotElevation(FALSE),
      m_bGoodPoint(FALSE) {
    m_nFields = 9;
    // A dynaset, unlike a snapshot, sees later changes to the rows it selected; an Open given a
    // type of its own overrides this default.
    m_nDefaultType = dynaset;
}

CDataSet::~CDataSet() = default;
CString CDataSet::GetDefaultConnect() {
    return m_strConnect;
}
CString CDataSet::GetDefaultSQL() {
    return "[Survey data shots]";
}

// Binds nine columns and leaves out [Feature Tag Number]. kShotColumns in statements.cpp lists the
// same nine in this order, so the shot statements and this binding must change together.
void CDataSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Int(pFX, "[Shot Number]", m_nShotNumber);
    RFX_Byte(pFX, "[Point Type]", m_byPointType);
    RFX_Byte(pFX, "[DTM Code]", m_byDTMCode);
    RFX_Double(pFX, "[X Coordinate]", m_dX);
    RFX_Double(pFX, "[Y Coordinate]", m_dY);
    RFX_Double(pFX, "[Z Coordinate (elevation)]", m_dZ);
    RFX_Single(pFX, "[Reflector Height]", m_fReflectorHeight);
    RFX_Bool(pFX, "[Plot Elevation]", m_bPlotElevation);
    RFX_Bool(pFX, "[Good Point]", m_bGoodPoint);
}

// --- CEccentricSet -------------------------------------------------------------------------

const CRuntimeClass CEccentricSet::classCEccentricSet = {"CEccentricSet",
                                                         &CRecordset::classCRecordset};

CEccentricSet::CEccentricSet(CDatabase* database)
    : CRecordset(database), m_lFeatureTag(0), m_nShotNumber(0), m_nDirection(0), m_fDistance(0) {
    m_nFields = 4;
    m_nDefaultType = dynaset;
}

CEccentricSet::~CEccentricSet() = default;
CString CEccentricSet::GetDefaultConnect() {
    return m_strConnect;
}
CString CEccentricSet::GetDefaultSQL() {
    return "[Eccentric Data]";
}

// EccentricSql finds one row per tag and shot number and selects with *, so these four binds
// follow the table's own column order.
void CEccentricSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[Feature Tag Number]", m_lFeatureTag);
    RFX_Int(pFX, "[Shot Number]", m_nShotNumber);
    RFX_Int(pFX, "[Direction]", m_nDirection);
    RFX_Single(pFX, "[Distance]", m_fDistance);
}

// --- CCurbGutterSet ------------------------------------------------------------------------

const CRuntimeClass CCurbGutterSet::classCCurbGutterSet = {"CCurbGutterSet",
                                                           &CRecordset::classCRecordset};

CCurbGutterSet::CCurbGutterSet(CDatabase* database)
    : CRecordset(database), m_lFeatureTag(0), m_nCurbType(0), m_nDirection(0), m_dCurbWidth(0) {
    m_nFields = 4;
    m_nDefaultType = dynaset;
}

CCurbGutterSet::~CCurbGutterSet() = default;
CString CCurbGutterSet::GetDefaultConnect() {
    return m_strConnect;
}
CString CCurbGutterSet::GetDefaultSQL() {
    return "[Curb and Gutter Data]";
}

// [Curb Width] is a double bound with RFX_Double, where other sets bind their lengths as floats
// with RFX_Single; the member type and the RFX call must agree.
void CCurbGutterSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[Feature Tag Number]", m_lFeatureTag);
    RFX_Int(pFX, "[Curb Type]", m_nCurbType);
    RFX_Int(pFX, "[Direction]", m_nDirection);
    RFX_Double(pFX, "[Curb Width]", m_dCurbWidth);
}

// --- CPropertySet --------------------------------------------------------------------------

const CRuntimeClass CPropertySet::classCPropertySet = {"CPropertySet",
                                                       &CRecordset::classCRecordset};

CPropertySet::CPropertySet(CDatabase* database)
    : CRecordset(database),
      m_lFeatureTag(0),
      m_nLineNumber(0),
      m_byDataType(0),
      m_fLineLength(0),
      m_fRadius(0) {
    m_nFields = 6;
    m_nDefaultType = snapshot;
}

CPropertySet::~CPropertySet() = default;
CString CPropertySet::GetDefaultConnect() {
    return m_strConnect;
}
CString CPropertySet::GetDefaultSQL() {
    return "[Property Line Data]";
}

// [Bearing] is bound as text, so its format is whatever the database holds; [Line Length] and
// [Radius] are single precision.
void CPropertySet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[Feature Tag Number]", m_lFeatureTag);
    RFX_Int(pFX, "[Line Number]", m_nLineNumber);
    RFX_Byte(pFX, "[Data Type]", m_byDataType);
    RFX_Single(pFX, "[Line Length]", m_fLineLength);
    RFX_Text(pFX, "[Bearing]", m_strBearing);
    RFX_Single(pFX, "[Radius]", m_fRadius);
}

// --- CTCHouseSet ---------------------------------------------------------------------------

const CRuntimeClass CTCHouseSet::classCTCHouseSet = {"CTCHouseSet", &CRecordset::classCRecordset};

CTCHouseSet::CTCHouseSet(CDatabase* database)
    : CRecordset(database),
      m_lFeatureTag(0),
      m_nPointNumber(0),
      m_byDirection(0),
      m_fLineLength(0) {
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

CTCHouseSet::~CTCHouseSet() = default;
CString CTCHouseSet::GetDefaultConnect() {
    return m_strConnect;
}
CString CTCHouseSet::GetDefaultSQL() {
    return "[TC House Data]";
}

// [Direction] is a byte here, where the eccentric and curb sets bind their [Direction] columns as
// int.
void CTCHouseSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[Feature Tag Number]", m_lFeatureTag);
    RFX_Int(pFX, "[Point Number]", m_nPointNumber);
    RFX_Byte(pFX, "[Direction]", m_byDirection);
    RFX_Single(pFX, "[Line Length]", m_fLineLength);
}

// --- CMSQueSet -----------------------------------------------------------------------------

const CRuntimeClass CMSQueSet::classCMSQueSet = {"CMSQueSet", &CRecordset::classCRecordset};

CMSQueSet::CMSQueSet(CDatabase* database) : CRecordset(database), m_lCounter(0), m_lFeatureTag(0) {
    m_nFields = 2;
    m_nDefaultType = dynaset;
}

CMSQueSet::~CMSQueSet() = default;
CString CMSQueSet::GetDefaultConnect() {
    return m_strConnect;
}
CString CMSQueSet::GetDefaultSQL() {
    return "[MSQueue]";
}

void CMSQueSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[Counter]", m_lCounter);
    RFX_Long(pFX, "[Feature Tag Number]", m_lFeatureTag);
}

// --- CProjectPramSet -----------------------------------------------------------------------

const CRuntimeClass CProjectPramSet::classCProjectPramSet = {"CProjectPramSet",
                                                             &CRecordset::classCRecordset};

CProjectPramSet::CProjectPramSet(CDatabase* database)
    : CRecordset(database),
      m_nProjectUnits(0),
      m_nDrawingTable(0),
      m_nScale(0),
      m_bBeenInitialized(FALSE) {
    m_nFields = 5;
    m_nDefaultType = snapshot;
}

CProjectPramSet::~CProjectPramSet() = default;
CString CProjectPramSet::GetDefaultConnect() {
    return m_strConnect;
}
CString CProjectPramSet::GetDefaultSQL() {
    return "[Project Parameters]";
}

void CProjectPramSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Int(pFX, "[Project Units]", m_nProjectUnits);
    RFX_Int(pFX, "[Drawing Table]", m_nDrawingTable);
    RFX_Int(pFX, "[Scale]", m_nScale);
    RFX_Text(pFX, "[Drawing File Spec]", m_strDrawingFileSpec);
    RFX_Bool(pFX, "[Been Initialized]", m_bBeenInitialized);
}

// --- CFtblSet ------------------------------------------------------------------------------

const CRuntimeClass CFtblSet::classCFtblSet = {"CFtblSet", &CRecordset::classCRecordset};

CFtblSet::CFtblSet(CDatabase* database)
    : CRecordset(database),
      m_nCodeNumber(0),
      m_nLevel(0),
      m_nLineWeight(0),
      m_nLineStyle(0),
      m_nLineColor(0),
      m_nTextLevel(0) {
    // Ten columns serve all four feature-code tables. GetDefaultSQL names only [Feature English],
    // and FeatureCodeSql reaches the others with *, so all four must share this column order.
    m_nFields = 10;
    m_nDefaultType = snapshot;
}

CFtblSet::~CFtblSet() = default;
CString CFtblSet::GetDefaultConnect() {
    return kReferenceConnect;
}
CString CFtblSet::GetDefaultSQL() {
    return "[Feature English]";
}

void CFtblSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Int(pFX, "[Code Number]", m_nCodeNumber);
    RFX_Text(pFX, "[Feature Name]", m_strFeatureName);
    RFX_Text(pFX, "[Draw Routine]", m_strDrawRoutine);
    RFX_Int(pFX, "[Level]", m_nLevel);
    RFX_Int(pFX, "[Line Weight]", m_nLineWeight);
    RFX_Int(pFX, "[Line Style]", m_nLineStyle);
    RFX_Int(pFX, "[Line Color]", m_nLineColor);
    RFX_Int(pFX, "[Text Level]", m_nTextLevel);
    RFX_Text(pFX, "[Cell]", m_strCell);
    RFX_Text(pFX, "[Line Code Name]", m_strLineCodeName);
}

// --- CScaleSet -----------------------------------------------------------------------------

const CRuntimeClass CScaleSet::classCScaleSet = {"CScaleSet", &CRecordset::classCRecordset};

CScaleSet::CScaleSet(CDatabase* database) : CRecordset(database), m_nCodeNumber(0), m_dScale(0) {
    m_nFields = 2;
    m_nDefaultType = snapshot;
}

CScaleSet::~CScaleSet() = default;
CString CScaleSet::GetDefaultConnect() {
    return kReferenceConnect;
}
CString CScaleSet::GetDefaultSQL() {
    // [25 Scale] is one of the eight scale tables. ScaleSql selects from any of them with *, so
    // each must put [Code Number] and [Scale] in this order.
    return "[25 Scale]";
}

void CScaleSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Int(pFX, "[Code Number]", m_nCodeNumber);
    RFX_Double(pFX, "[Scale]", m_dScale);
}

// --- CAnnoSet ------------------------------------------------------------------------------

const CRuntimeClass CAnnoSet::classCAnnoSet = {"CAnnoSet", &CRecordset::classCRecordset};

// m_nMode has no value until a statement sets it; it starts at 0, which binds nothing.
CAnnoSet::CAnnoSet(CDatabase* database)
    : CRecordset(database), m_nMode(0), m_strTable("[Annotation English]") {
    m_nFields = 2;
    m_nDefaultType = snapshot;
}

CAnnoSet::~CAnnoSet() = default;
CString CAnnoSet::GetDefaultConnect() {
    return "ODBC;DSN=Tamsel";
}

// Sets mode 1 before the table check, so even a refused table leaves the set binding [Category].
// With m_strTable at its initial "[Annotation English]", the statement is "Select Distinct
// Category from [Annotation English]".
CString CAnnoSet::GetDefaultSQL() {
    m_nMode = 1;
    if (!featplot::IsAnnotationTable(m_strTable)) return CString();
    return "Select Distinct Category from " + m_strTable;
}

// One RFX call runs per exchange, chosen by m_nMode. Only the default statement sets the mode, so
// a mode 2 open must set it before Open; any value other than 1 or 2 binds no column.
void CAnnoSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    if (m_nMode == 1) {
        RFX_Text(pFX, "[Category]", m_strCategory);
    } else if (m_nMode == 2) {
        RFX_Text(pFX, "[Message]", m_strMessage);
    }
}
