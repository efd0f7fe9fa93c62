#pragma once
// A cell holding a Boolean value, stored as 1 or 0 in the numeric value.

#include <cstdint>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportCell.h"

// Only other file formats read the error kind; XLSX writes every Boolean cell alike.
enum class TExportCellBooleanValueType : uint8_t { btBoolean, btError };

class TExportCellBoolean : public TExportCellCustomNumber {
public:
  RK_OWNED_CLASS(TExportCellBoolean)
  TExportCellType GetCellType() const override { return TExportCellType::ectBoolean; }
  bool Value() const { return TExportCellCustomNumber::Value() != 0; }
  TExportCellBoolean* SetValue(bool aValue);
  TExportCellBooleanValueType ValueType() const { return theValueType; }
  void SetValueType(TExportCellBooleanValueType aValue) { theValueType = aValue; }

  // "1" or "0"; exactly "1" reads as true.
  std::u16string GetSqlText() const override { return Value() ? u"1" : u"0"; }
  TExportCell* SetSqlText(const std::u16string& aText) override;
  // The platform's texts for true and false.
  std::u16string GetFormattedText() const override { return BoolToStr(Value(), true); }
  void SetFormattedText(const std::u16string& aText) override;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportCellBooleanValueType theValueType = TExportCellBooleanValueType::btBoolean;
};
