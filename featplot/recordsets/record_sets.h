// The record sets of featplot: one class per table of the project database, and one per family
// of like tables of the reference database (data source tamsel).
//
// Every set is constructed on no connection: it opens its own at its first Open with the
// connect string of GetDefaultConnect, keeps it while it is closed and reopened, and closes it
// when destroyed. The project sets take their connect string from m_strConnect, which the user
// sets (from the mailbox) before the first Open. Columns are bound by position in the order
// of DoFieldExchange; a default statement that is a table name selects the bound columns.
#pragma once

#include <cstdint>

#include "platform/recordset.h"

// [Feature Data]: one row per surveyed feature.
class CFeatureSet : public CRecordset {
public:
    explicit CFeatureSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCFeatureSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCFeatureSet; }
    ~CFeatureSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int32_t m_lFeatureTag;    // [Feature Tag Number]
    int32_t m_lSetupTag;      // [Setup Tag Number]
    int m_nFeatureCode;       // [Feature Code]
    int m_nShotCount;         // [Shot Count]
    CString m_strAnnotation;  // [Annotation]
    CTime m_tTime;            // [Time]
    BOOL m_bGoodFeature;      // [Good Feature]
    BYTE m_byDTMChain;        // [DTM Chain]
};

// [Survey data shots]: the shots of all features.
class CDataSet : public CRecordset {
public:
    explicit CDataSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCDataSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCDataSet; }
    ~CDataSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int m_nShotNumber;         // [Shot Number]
    BYTE m_byPointType;        // [Point Type]
    BYTE m_byDTMCode;          // [DTM Code]
    double m_dX;               // [X Coordinate]
    double m_dY;               // [Y Coordinate]
    double m_dZ;               // [Z Coordinate (elevation)]
    float m_fReflectorHeight;  // [Reflector Height]
    BOOL m_bPlotElevation;     // [Plot Elevation]
    BOOL m_bGoodPoint;         // [Good Point]
};

// [Eccentric Data]: the prism offset of an eccentric shot.
class CEccentricSet : public CRecordset {
public:
    explicit CEccentricSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCEccentricSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCEccentricSet; }
    ~CEccentricSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int32_t m_lFeatureTag;  // [Feature Tag Number]
    int m_nShotNumber;      // [Shot Number]
    int m_nDirection;       // [Direction]: 0 left, 1 right, 2 away, 3 closer
    float m_fDistance;      // [Distance]
};

// [Curb and Gutter Data]: one row per curb feature.
class CCurbGutterSet : public CRecordset {
public:
    explicit CCurbGutterSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCCurbGutterSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCCurbGutterSet; }
    ~CCurbGutterSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int32_t m_lFeatureTag;  // [Feature Tag Number]
    int m_nCurbType;        // [Curb Type]
    int m_nDirection;       // [Direction]
    double m_dCurbWidth;    // [Curb Width]
};

// [Property Line Data]: the record lines of a property feature.
class CPropertySet : public CRecordset {
public:
    explicit CPropertySet(CDatabase* database = nullptr);
    static const CRuntimeClass classCPropertySet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCPropertySet; }
    ~CPropertySet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int32_t m_lFeatureTag;  // [Feature Tag Number]
    int m_nLineNumber;      // [Line Number]
    BYTE m_byDataType;      // [Data Type]: 0 straight line, otherwise curve
    float m_fLineLength;    // [Line Length]
    CString m_strBearing;   // [Bearing]
    float m_fRadius;        // [Radius]
};

// [TC House Data]: the house points of a feature.
class CTCHouseSet : public CRecordset {
public:
    explicit CTCHouseSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCTCHouseSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTCHouseSet; }
    ~CTCHouseSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int32_t m_lFeatureTag;  // [Feature Tag Number]
    int m_nPointNumber;     // [Point Number]
    BYTE m_byDirection;     // [Direction]
    float m_fLineLength;    // [Line Length]
};

// [MSQueue]: the drawing queue. [Counter] is given by the database to each appended row: an
// append sets m_lFeatureTag after AddNew and marks it with SetFieldDirty, so that a tag of 0
// is appended like any other.
class CMSQueSet : public CRecordset {
public:
    explicit CMSQueSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCMSQueSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCMSQueSet; }
    ~CMSQueSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int32_t m_lCounter;     // [Counter]
    int32_t m_lFeatureTag;  // [Feature Tag Number]
};

// [Project Parameters]: the project's drawing parameters (first row).
class CProjectPramSet : public CRecordset {
public:
    explicit CProjectPramSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCProjectPramSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCProjectPramSet; }
    ~CProjectPramSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_strConnect;
    int m_nProjectUnits;           // [Project Units]: 0 metric, otherwise English
    int m_nDrawingTable;           // [Drawing Table]: nonzero selects the old code tables
    int m_nScale;                  // [Scale]: 0 to 3
    CString m_strDrawingFileSpec;  // [Drawing File Spec]
    BOOL m_bBeenInitialized;       // [Been Initialized]
};

// Feature-code tables of the reference database ([Feature English] and its three siblings).
class CFtblSet : public CRecordset {
public:
    explicit CFtblSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCFtblSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCFtblSet; }
    ~CFtblSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    int m_nCodeNumber;          // [Code Number]
    CString m_strFeatureName;   // [Feature Name]
    CString m_strDrawRoutine;   // [Draw Routine]
    int m_nLevel;               // [Level]
    int m_nLineWeight;          // [Line Weight]
    int m_nLineStyle;           // [Line Style]
    int m_nLineColor;           // [Line Color]
    int m_nTextLevel;           // [Text Level]
    CString m_strCell;          // [Cell]
    CString m_strLineCodeName;  // [Line Code Name]
};

// Scale tables of the reference database ([25 Scale] and its seven siblings).
class CScaleSet : public CRecordset {
public:
    explicit CScaleSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCScaleSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCScaleSet; }
    ~CScaleSet() override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    int m_nCodeNumber;  // [Code Number]
    double m_dScale;    // [Scale]
};

// Annotation tables of the reference database. Mode 1 binds [Category] (the default
// statement, which sets the mode), mode 2 binds [Message] (a statement of the user's).
class CAnnoSet : public CRecordset {
public:
    explicit CAnnoSet(CDatabase* database = nullptr);
    static const CRuntimeClass classCAnnoSet;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCAnnoSet; }
    ~CAnnoSet() override;
    CString GetDefaultConnect() override;
    // "Select Distinct Category from " and m_strTable; empty (the open fails) when m_strTable
    // is not one of the annotation tables.
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    int m_nMode;
    CString m_strTable;
    CString m_strMessage;   // [Message], mode 2
    CString m_strCategory;  // [Category], mode 1
};
