/*
 * Checks date and time values on two levels: the platform routines that turn them into text and
 * back, and the workbook cells built on such values. A cell keeps one number of days, and its
 * format decides whether it counts as a date, a time or both, which part of the number it reports
 * and how its texts are written and read. The cell tests therefore set a format first, then a
 * value or a text, and look at the result. Most of them put a marker value in the cell before
 * reading a text, so that a parse that changed nothing would be noticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportCellDateTime.h"

namespace {

using wbtest::TModelScope;
using TTypes = TExportCellDateTimeTypeSet;
constexpr auto dtDate = TExportCellDateTimeType::dtDate;
constexpr auto dtTime = TExportCellDateTimeType::dtTime;

TEST(DateTimeTexts, FormattingAndReadingByThePlatform) {
  const TFormatSettings settings;
  const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9);
  struct TCase {
    const char16_t* Format;
    double Value;
    const char16_t* Text;
  };
  // After an hour, mm means minutes; elsewhere it is the month. The am/pm marker is printed in the
  // case the format uses. For -1.25 the day counts back from 30/12/1899 but the fraction counts
  // forward, giving 06:00 on the 29th. A value too far back for the calendar, or not a number,
  // gives an empty text.
  const std::vector<TCase> cases = {
      {u"dd/mm/yyyy", value, u"05/03/2024"},        {u"d.m.yy", value, u"5.3.24"},
      {u"hh:mm:ss", value, u"14:07:09"},            {u"h:nn am/pm", value, u"2:07 pm"},
      {u"HH:MM AM/PM", EncodeDateTime(2024, 1, 1, 0, 5, 0), u"12:05 AM"},
      {u"dddd, d mmmm yyyy", value, u"Tuesday, 5 March 2024"}, {u"ddd mmm", value, u"Tue Mar"},
      {u"yyyy-mm-dd \"at\" hh:mm", value, u"2024-03-05 at 14:07"}, {u"c", value, u"05/03/2024 14:07:09"},
      {u"dd/mm/yyyy hh:mm", -1.25, u"29/12/1899 06:00"}, {u"yyyy", -700000, u""},
      {u"yyyy", std::numeric_limits<double>::quiet_NaN(), u""}, {u"zzz", 0.5 + 0.25 / 86400, u"250"},
  };
  for (const TCase& c : cases) EXPECT_EQ(StringToUtf8(FormatDateTime(c.Format, c.Value, settings)), StringToUtf8(c.Text)) << StringToUtf8(c.Format);

  EXPECT_EQ(TryStrToDate(u"05/03/2024", settings), EncodeDateTime(2024, 3, 5, 0, 0, 0));
  // Dots are accepted although the settings write slashes, and the two-digit year 24 is read as
  // 2024.
  EXPECT_EQ(TryStrToDate(u"29.2.24", settings), EncodeDateTime(2024, 2, 29, 0, 0, 0));
  for (const char16_t* bad : {u"29/02/2023", u"1/13/2024", u"1/2", u"a/b/c", u"1/2/3/4", u"1/2/99999"})
    EXPECT_FALSE(TryStrToDate(bad, settings)) << StringToUtf8(bad);
  // Times are fractions of a day: 2:30 pm is 870 minutes out of 1440.
  EXPECT_EQ(TryStrToTime(u"2:30 pm", settings), (14 * 60 + 30) / 1440.0);
  EXPECT_EQ(TryStrToTime(u"12:00 am", settings), 0.0);
  for (const char16_t* bad : {u"24:00", u"1:60", u"13:00 pm", u"1:2:3:4", u"x"})
    EXPECT_FALSE(TryStrToTime(bad, settings)) << StringToUtf8(bad);
  EXPECT_EQ(TryStrToDateTime(u"05/03/2024 14:07:09", settings), value);
  // A bad time spoils the whole text; the valid date in front of it is not returned alone.
  EXPECT_FALSE(TryStrToDateTime(u"05/03/2024 25:00", settings));
}

// Members are built in the order declared and destroyed in reverse, so the scope must come before
// the book, and the sheet and row pointers after it.
class DateTimeCellTest : public ::testing::Test {
protected:
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"S");
  TExportRow* row = sheet->AddRow();
};

TEST_F(DateTimeCellTest, KindsFollowTheirFormats) {
  TExportCellDateTime* cell = row->AddCellDateTime(1.5);
  struct TCase {
    const char16_t* Format;
    const char16_t* DateTimeFormat;
    TTypes Types;
    TExportCellType Type;
    bool MoreThan24;
    double DateTime;
  };
  const std::vector<TCase> cases = {
      {u"dd.mm.yyyy", u"dd.mm.yyyy", TTypes{dtDate}, TExportCellType::ectDate, false, 1},
      {u"[h]:mm", u"h:mm", TTypes{dtTime}, TExportCellType::ectTime, true, 1.5},
      {u"hh:mm", u"hh:mm", TTypes{dtTime}, TExportCellType::ectTime, false, 0.5},
      {u"[$-407]DD.MM.YYYY\\ hh:mm;@", u"dd.mm.yyyy hh:mm", TTypes{dtDate, dtTime}, TExportCellType::ectDateTime, false, 1.5},
      {u"%sysdate%", u"dd/mm/yyyy", TTypes{dtDate}, TExportCellType::ectDate, false, 1},
  };
  for (const TCase& c : cases) {
    // The same cell takes the formats one after another, and the stored 1.5 has to survive them. A
    // date format reports 1, a plain time 0.5 and [h] the full 1.5, so cutting happens when the
    // value is read, not when the format is set.
    cell->SetExcelNumberFormat(c.Format, false);
    EXPECT_EQ(StringToUtf8(cell->DateTimeFormat()), StringToUtf8(c.DateTimeFormat)) << StringToUtf8(c.Format);
    EXPECT_EQ(cell->DateTimeType(), c.Types) << StringToUtf8(c.Format);
    EXPECT_EQ(cell->CellType(), c.Type) << StringToUtf8(c.Format);
    EXPECT_EQ(cell->AllowMoreThan24Hours(), c.MoreThan24) << StringToUtf8(c.Format);
    EXPECT_EQ(cell->DateTime(), c.DateTime) << StringToUtf8(c.Format);
  }
  // The format is normalised on the way to the spreadsheet form: lower case, nn for minutes
  // written as mm, and AMPM as am/pm.
  cell->SetDateTimeFormat(u"HH:NN AMPM");
  EXPECT_EQ(cell->ExcelNumberFormat(), u"hh:mm am/pm");
  cell->SetAllowMoreThan24Hours(true);
  EXPECT_EQ(cell->ExcelNumberFormat(), u"[h]:mm am/pm");
  // Switching the option off does not restore the earlier text: hh became [h] and now comes back
  // as a single h.
  cell->SetAllowMoreThan24Hours(false);
  EXPECT_EQ(cell->ExcelNumberFormat(), u"h:mm am/pm");
}

TEST_F(DateTimeCellTest, NewCellsTakeTheSheetsFormats) {
  struct TCase {
    const char16_t* Date;
    const char16_t* Time;
    std::u16string DateTime, Date_, DateTimeWS, Time_, TimeWS;
  };
  // Combining a date and a time format writes minutes as mm, while a time format used alone keeps
  // its nn. The WS variants drop the seconds. Two system placeholders merge into one combined
  // placeholder instead of being joined.
  const std::vector<TCase> cases = {
      {u"%sysdate%", u"%systime%", u"%sysdatetime%", u"%sysdate%", u"%sysdatetimews%", u"%systime%", u"%systimews%"},
      {u"dd.mm.yyyy", u"hh:nn:ss", u"dd.mm.yyyy hh:mm:ss", u"dd.mm.yyyy", u"dd.mm.yyyy hh:mm", u"hh:nn:ss", u"hh:nn"},
      {u"yyyy-mm-dd", u"hh:mm", u"yyyy-mm-dd hh:mm", u"yyyy-mm-dd", u"yyyy-mm-dd hh:mm", u"hh:mm", u"hh:mm"},
  };
  for (const TCase& c : cases) {
    // Set before the cells are added, because a new cell picks up the sheet's formats when it is
    // created.
    sheet->NewCellDateFormat = c.Date;
    sheet->NewCellTimeFormat = c.Time;
    EXPECT_EQ(StringToUtf8(row->AddCellDateTime(1)->ExcelNumberFormat()), StringToUtf8(c.DateTime));
    EXPECT_EQ(StringToUtf8(row->AddCellDate(1)->ExcelNumberFormat()), StringToUtf8(c.Date_));
    EXPECT_EQ(StringToUtf8(row->AddCellDateTimeWS(1)->ExcelNumberFormat()), StringToUtf8(c.DateTimeWS));
    EXPECT_EQ(StringToUtf8(row->AddCellTime(1)->ExcelNumberFormat()), StringToUtf8(c.Time_));
    EXPECT_EQ(StringToUtf8(row->AddCellTimeWS(1)->ExcelNumberFormat()), StringToUtf8(c.TimeWS));
  }
  EXPECT_EQ(row->AddCellDate(1)->Alignment(), TCellHAlignment::cahCenter);
}

TEST_F(DateTimeCellTest, TextsAndSqlTextsBothWays) {
  const double value = EncodeDateTime(2024, 3, 5, 14, 7, 9);
  TExportCellDateTime* cell = row->AddCellDateTime(value);
  EXPECT_EQ(cell->FormattedText(), u"05/03/2024 14:07:09");
  EXPECT_EQ(cell->SqlText(), u"2024-03-05 14:07:09");
  struct TCase {
    const char16_t* Format;
    const char16_t* Text;
    bool Assigned;
    double Value;
  };
  const std::vector<TCase> cases = {
      {u"dd/mm/yyyy", u"05/03/2024", true, EncodeDateTime(2024, 3, 5, 0, 0, 0)},
      {u"dd/mm/yyyy hh:mm", u"05/03/2024 14:07", true, EncodeDateTime(2024, 3, 5, 14, 7, 0)},
      {u"hh:mm", u"14:07", true, (14 * 60 + 7) / 1440.0},
      {u"yyyy-mm-dd", u"2024-03-05", true, EncodeDateTime(2024, 3, 5, 0, 0, 0)},
      {u"yyyy-mm-dd hh:mm:ss", u"2024-03-05 14:07:09", true, value},
      {u"yyyy-mm-dd hh:mm", u"2024-03-05 14:07", true, EncodeDateTime(2024, 3, 5, 14, 7, 0)},
      {u"yyyy-mm-dd", u"2024-13-01", false, 0},
      {u"yyyy-mm-dd", u"2024-1-1", false, 0},
      {u"yyyy-mm-dd hh:mm:ss", u"2024-03-05 14:61:00", false, 0},
      {u"dd/mm/yyyy", u"31/02/2024", false, 0},
  };
  for (const TCase& c : cases) {
    cell->SetExcelNumberFormat(c.Format, false);
    // 99 is a marker: a refused text must reset the value to 0 and mark it unassigned, not leave
    // the old number standing.
    cell->SetDateTime(99);
    cell->SetFormattedText(c.Text);
    EXPECT_EQ(cell->ValueAssigned(), c.Assigned) << StringToUtf8(c.Text);
    // The tolerance is in days, so 1e-9 is below a tenth of a millisecond and absorbs only
    // rounding.
    EXPECT_NEAR(cell->Value(), c.Value, 1e-9) << StringToUtf8(c.Text);
  }

  struct TSqlCase {
    const char16_t* Format;
    double Value;
    const char16_t* Sql;
  };
  // Zero is written as an all-zero date, not as 30 December 1899. With [h] the hours run past a
  // day and the parts are not padded: 1.5 days and one minute give 36:1:0.
  const std::vector<TSqlCase> sqlCases = {
      {u"dd/mm/yyyy", value, u"2024-03-05"},          {u"hh:mm:ss", value, u"14:07:09"},
      {u"[h]:mm:ss", 1.5 + 1.0 / 1440, u"36:1:0"},    {u"dd/mm/yyyy", 0, u"0000-00-00"},
      {u"hh:mm", 0, u"00:00:00"},                     {u"dd/mm/yyyy hh:mm", 0, u"0000-00-00 00:00:00"},
  };
  for (const TSqlCase& c : sqlCases) {
    cell->SetExcelNumberFormat(c.Format, false);
    cell->SetDateTime(c.Value);
    // Taken before the value is overwritten, since the SQL text carries just the part the format
    // shows. Under dd/mm/yyyy the time of day is lost, so the round trip is compared with the date
    // alone.
    const double shown = cell->DateTime();
    EXPECT_EQ(StringToUtf8(cell->SqlText()), StringToUtf8(c.Sql)) << StringToUtf8(c.Format);
    cell->SetDateTime(77);
    cell->SetSqlText(c.Sql);
    EXPECT_NEAR(cell->DateTime(), shown, 1e-9) << StringToUtf8(c.Sql);
  }
  cell->SetExcelNumberFormat(u"hh:mm:ss", false);
  cell->SetSqlText(u"10:60:00");
  EXPECT_EQ(cell->Value(), 0);
  cell->SetSqlText(u"36:30:00");
  // Hours of 24 and more are accepted from SQL text even without [h]: 36:30:00 is one and a half
  // days plus 30 minutes. Sixty minutes, as above, are refused and give 0.
  EXPECT_DOUBLE_EQ(cell->Value(), 1.5 + 30.0 / 1440);
  cell->SetExcelNumberFormat(u"yyyy-mm-dd", false);
  cell->SetSqlText(u"2024-02-30");
  EXPECT_EQ(cell->Value(), 0);
  cell->SetSqlText(u"2024-03-05");
  EXPECT_EQ(cell->Value(), EncodeDateTime(2024, 3, 5, 0, 0, 0));
}

}  // namespace
