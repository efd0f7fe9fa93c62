#pragma once
// The number cells that differ from the plain number by their number format and their text:
// percent, currency, scientific notation and fractions. In the file they are written as
// plain numbers.

#include <cstdint>
#include <string>

#include "workbook/model/ExportCell.h"

// 1..3 and 1..4.
using TExponentDigits = uint8_t;
using TFractionDigits = uint8_t;

// The value is a fraction: 0.25 is shown as 25 %.
class TExportCellPercent : public TExportCellNumber {
public:
  RK_OWNED_CLASS(TExportCellPercent)
  TExportCellType GetCellType() const override { return TExportCellType::ectPercent; }
  std::u16string GetFormatSuffix() const override { return u"%"; }
  std::u16string GetFormattedText() const override;
  // "%" and blanks are ignored.
  void SetFormattedText(const std::u16string& aText) override;
};

class TExportCellCurrency : public TExportCellNumber {
public:
  RK_OWNED_CLASS(TExportCellCurrency)
  TExportCellType GetCellType() const override { return TExportCellType::ectCurrency; }
  const std::u16string& CurrencyStr() const { return theCurrencyStr; }
  // Apostrophes and double quotes are dropped: the text goes into a quoted format part.
  TExportCellCurrency* SetCurrencyStr(std::u16string_view aValue);
  TExportCellCurrencyPosition CurrencyPos() const { return theCurrencyPos; }
  TExportCellCurrency* SetCurrencyPos(TExportCellCurrencyPosition aValue);

  std::u16string GetFormatPrefix(bool aNegative) const override;
  std::u16string GetFormatSuffix() const override;
  void AssignNumberFormatRec(const TNumberFormatRec& aRec) override;
  std::u16string GetFormattedText() const override;
  // The currency text and blanks are ignored.
  void SetFormattedText(const std::u16string& aText) override;

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;

private:
  // The quoted currency text of a format, with the fill for ecpBeforeFill.
  std::u16string FormatCurrencyPart() const;

  std::u16string theCurrencyStr;
  TExportCellCurrencyPosition theCurrencyPos = TExportCellCurrencyPosition::ecpBefore;
};

class TExportCellScientific : public TExportCellNumber {
public:
  RK_OWNED_CLASS(TExportCellScientific)
  TExponentDigits ExponentDigits() const { return theExponentDigits; }
  TExportCellScientific* SetExponentDigits(int aValue);

  std::u16string GetFormatSuffix() const override { return u"E+" + std::u16string(theExponentDigits, u'0'); }
  void AssignNumberFormatRec(const TNumberFormatRec& aRec) override;
  // Mantissa from 1 to below 10, "E", the signed exponent ("1.23E+04").
  std::u16string GetFormattedText() const override;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TExponentDigits theExponentDigits = 2;
};

class TExportCellFraction : public TExportCellNumber {
public:
  RK_OWNED_CLASS(TExportCellFraction)
  TFractionDigits FractionDigits() const { return theFractionDigits; }
  TExportCellFraction* SetFractionDigits(int aValue);

  std::u16string GetExportNumberFormat() const override;
  void AssignNumberFormatRec(const TNumberFormatRec& aRec) override;
  // A mixed fraction whose denominator has at most FractionDigits digits ("1 3/4").
  std::u16string GetFormattedText() const override;
  // "W N/D", "N/D", or a plain number; a zero denominator is unreadable.
  void SetFormattedText(const std::u16string& aText) override;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TFractionDigits theFractionDigits = 1;
};
