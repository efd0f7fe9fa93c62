#pragma once
// Date and time cells. The value counts days since 1899-12-30, its fraction is the time of
// day; which of date and time a cell shows follows from its number format.

#include <cstdint>
#include <string>

#include "platform/rtl/Sets.h"
#include "workbook/model/ExportCell.h"

enum class TExportCellDateTimeType : uint8_t { dtDate, dtTime };
using TExportCellDateTimeTypeSet = TSet<TExportCellDateTimeType>;

class TExportCellDateTime : public TExportCellCustomNumber {
public:
  RK_OWNED_CLASS(TExportCellDateTime)
  TExportCellType GetCellType() const override;

  // A date alone loses its time, a time of day its date.
  double DateTime() const;
  TExportCellDateTime* SetDateTime(double aValue);
  // The number format expanded, lower-case, first section only, without "\\" and brackets.
  std::u16string DateTimeFormat() const;
  // Stored unparsed, lower-case, with "n" as "m" and "ampm", "a/p" as "am/pm".
  TExportCellDateTime* SetDateTimeFormat(std::u16string_view aDateTimeFormat);
  TExportCellDateTimeTypeSet DateTimeType() const;
  // A "[h]" format: hours run past 24.
  bool AllowMoreThan24Hours() const;
  TExportCellDateTime* SetAllowMoreThan24Hours(bool aValue);

  std::u16string GetFormattedText() const override;
  void SetFormattedText(const std::u16string& aText) override;
  // "yyyy-mm-dd", "hh:nn:ss" or both; zeros for a zero value.
  std::u16string GetSqlText() const override;
  TExportCell* SetSqlText(const std::u16string& aText) override;

protected:
  void ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) override;
  void ApplyCellKindDefaults() override { Style().SetAlignment(TCellHAlignment::cahCenter); }
  // The kind's format from the sheet's date format D and time format T.
  virtual std::u16string NewCellFormat(const std::u16string& aDate, const std::u16string& aTime) const;
};

class TExportCellDate : public TExportCellDateTime {
public:
  RK_OWNED_CLASS(TExportCellDate)

protected:
  std::u16string NewCellFormat(const std::u16string& aDate, const std::u16string&) const override { return aDate; }
};

// Date and time without seconds.
class TExportCellDateTimeWS : public TExportCellDateTime {
public:
  RK_OWNED_CLASS(TExportCellDateTimeWS)

protected:
  std::u16string NewCellFormat(const std::u16string& aDate, const std::u16string& aTime) const override;
};

class TExportCellTime : public TExportCellDateTime {
public:
  RK_OWNED_CLASS(TExportCellTime)

protected:
  std::u16string NewCellFormat(const std::u16string&, const std::u16string& aTime) const override { return aTime; }
};

// Time without seconds.
class TExportCellTimeWS : public TExportCellTime {
public:
  RK_OWNED_CLASS(TExportCellTimeWS)

protected:
  std::u16string NewCellFormat(const std::u16string& aDate, const std::u16string& aTime) const override;
};
