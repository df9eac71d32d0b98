#include <gtest/gtest.h>

#include "platform/recordset.h"
#include "testing/odbc_sandbox.h"

using featplot_testing::OdbcSandbox;

class Shots : public CRecordset {
 public:
  Shots() { m_nDefaultType = dynaset; }
  CString GetDefaultConnect() override { return "ODBC;DSN=featplot_project"; }
  CString GetDefaultSQL() override { return "[Survey data shots]"; }
  void DoFieldExchange(CFieldExchange* pFX) override {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Int(pFX, "[Shot Number]", shot);
    RFX_Double(pFX, "[X Coordinate]", x);
    RFX_Single(pFX, "[Reflector Height]", rh);
    RFX_Byte(pFX, "[Point Type]", pt);
  }
  int shot = 0; double x = 0; float rh = 0; BYTE pt = 0;
};

TEST(Smoke, Reads) {
  OdbcSandbox box;
  OdbcSandbox::query(box.project_path(), "UPDATE [Survey data shots] SET [X Coordinate] = 612345.67812345678, [Point Type] = 200 WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 1");
  Shots s;
  ASSERT_TRUE(s.Open(AFX_DB_USE_DEFAULT_TYPE, "SELECT [Shot Number], [X Coordinate], [Reflector Height], [Point Type] FROM [Survey data shots] WHERE [Feature Tag Number] = 1001 ORDER BY [Shot Number]"));
  EXPECT_EQ(s.shot, 1);
  EXPECT_EQ(s.x, 612345.67812345678);
  EXPECT_EQ(s.pt, 200);
  s.Edit();
  s.rh = 1.8f;
  EXPECT_TRUE(s.Update());
  std::cout << box.project_query("select * from [Survey data shots] where [Feature Tag Number] = 1001");
  CString db;
  std::cout << s.m_pDatabase->GetConnect() << "\n" << s.m_pDatabase->GetDatabaseName() << "\n";
}
