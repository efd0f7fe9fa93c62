#include "lib/hx/HxCodePage.h"

#include <iterator>
#include <optional>

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxSystemInfo.h"
#include "platform/win/CharCase.h"
#include "platform/win/CodePages.h"
#include "platform/win/Locale.h"
#include "platform/win/WinError.h"

namespace {

constexpr THxLanguageInfo kLanguages[] = {
    {u"af", u"Afrikaans", 0x0436},
    {u"sq", u"Albanian", 0x041C},
    {u"ar_sa", u"Arabic (Saudi Arabia)", 0x0401},
    {u"ar_iq", u"Arabic (Iraq)", 0x0801},
    {u"ar_eg", u"Arabic (Egypt)", 0x0C01},
    {u"ar_ly", u"Arabic (Libya)", 0x1001},
    {u"ar_dz", u"Arabic (Algeria)", 0x1401},
    {u"ar_ma", u"Arabic (Morocco)", 0x1801},
    {u"ar_tn", u"Arabic (Tunisia)", 0x1C01},
    {u"ar_om", u"Arabic (Oman)", 0x2001},
    {u"ar_ye", u"Arabic (Yemen)", 0x2401},
    {u"ar_sy", u"Arabic (Syria)", 0x2801},
    {u"ar_jo", u"Arabic (Jordan)", 0x2C01},
    {u"ar_lb", u"Arabic (Lebanon)", 0x3001},
    {u"ar_kw", u"Arabic (Kuwait)", 0x3401},
    {u"ar_ae", u"Arabic (U.A.E.)", 0x3801},
    {u"ar_bh", u"Arabic (Bahrain)", 0x3C01},
    {u"ar_qa", u"Arabic (Qatar)", 0x4001},
    {u"eu", u"Basque", 0x042D},
    {u"bg", u"Bulgarian", 0x0402},
    {u"be", u"Belarusian", 0x0423},
    {u"ca", u"Catalan", 0x0403},
    {u"zh_tw", u"Chinese (Taiwan)", 0x0404},
    {u"zh_cn", u"Chinese (PRC)", 0x0804},
    {u"zh_hk", u"Chinese (Hong Kong SAR)", 0x0C04},
    {u"zh_sg", u"Chinese (Singapore)", 0x1004},
    {u"hr", u"Croatian", 0x101A},
    {u"cs", u"Czech", 0x0405},
    {u"da", u"Danish", 0x0406},
    {u"nl", u"Dutch (Standard)", 0x0413},
    {u"nl_be", u"Dutch (Belgium)", 0x0813},
    {u"en", u"English", 0x0409},
    {u"en_us", u"English (United States)", 0x0409},
    {u"en-gb", u"English (United Kingdom)", 0x0809},
    {u"en_au", u"English (Australia)", 0x0C09},
    {u"en_ca", u"English (Canada)", 0x1009},
    {u"en_nz", u"English (New Zealand)", 0x1409},
    {u"en_ie", u"English (Ireland)", 0x1809},
    {u"en_za", u"English (South Africa)", 0x1C09},
    {u"en_jm", u"English (Jamaica)", 0x2009},
    {u"en", u"English (Caribbean)", 0x2409},
    {u"en_bz", u"English (Belize)", 0x2809},
    {u"en_tt", u"English (Trinidad)", 0x2C09},
    {u"et", u"Estonian", 0x0425},
    {u"fo", u"Faeroese", 0x0438},
    {u"fa", u"Farsi", 0x0429},
    {u"fi", u"Finnish", 0x040B},
    {u"fr", u"French (Standard)", 0x040C},
    {u"fr_be", u"French (Belgium)", 0x080C},
    {u"fr_ca", u"French (Canada)", 0x0C0C},
    {u"fr_ch", u"French (Switzerland)", 0x100C},
    {u"fr_lu", u"French (Luxembourg)", 0x140C},
    {u"gd", u"Gaelic (Scotland)", 0x043C},
    {u"ga", u"Irish", 0x083C},
    {u"de", u"German (Standard)", 0x0407},
    {u"de_ch", u"German (Switzerland)", 0x0807},
    {u"de_at", u"German (Austria)", 0x0C07},
    {u"de_lu", u"German (Luxembourg)", 0x1007},
    {u"de_li", u"German (Liechtenstein)", 0x1407},
    {u"el", u"Greek", 0x0408},
    {u"he", u"Hebrew", 0x040D},
    {u"hi", u"Hindi", 0x0439},
    {u"hu", u"Hungarian", 0x040E},
    {u"is", u"Icelandic", 0x040F},
    {u"id", u"Indonesian", 0x0421},
    {u"it", u"Italian (Standard)", 0x0410},
    {u"it_ch", u"Italian (Switzerland)", 0x0810},
    {u"ja", u"Japanese", 0x0411},
    {u"ko", u"Korean", 0x0412},
    {u"ko", u"Korean (Johab)", 0x0812},
    {u"lv", u"Latvian", 0x0426},
    {u"lt", u"Lithuanian", 0x0427},
    {u"mk", u"Macedonian (FYROM)", 0x042F},
    {u"ms", u"Malaysian", 0x043E},
    {u"mt", u"Maltese", 0x043A},
    {u"no", u"Norwegian (Bokmal)", 0x0414},
    {u"no", u"Norwegian (Nynorsk)", 0x0814},
    {u"pl", u"Polish", 0x0415},
    {u"pt_br", u"Portuguese (Brazil)", 0x0416},
    {u"pt", u"Portuguese (Portugal)", 0x0816},
    {u"rm", u"Rhaeto-Romanic", 0x0417},
    {u"ro", u"Romanian", 0x0418},
    {u"ro_mo", u"Romanian (Republic of Moldova)", 0x0818},
    {u"ru", u"Russian", 0x0419},
    {u"ru_mo", u"Russian (Republic of Moldova)", 0x0819},
    {u"sz", u"Sami (Lappish)", 0x043B},
    {u"sr", u"Serbian (Cyrillic)", 0x0C1A},
    {u"sr", u"Serbian (Latin)", 0x081A},
    {u"sk", u"Slovak", 0x041B},
    {u"sl", u"Slovenian", 0x0424},
    {u"sb", u"Sorbian", 0x042E},
    {u"es", u"Spanish (Spain)", 0x040A},
    {u"es_mx", u"Spanish (Mexico)", 0x080A},
    {u"es_gt", u"Spanish (Guatemala)", 0x100A},
    {u"es_cr", u"Spanish (Costa Rica)", 0x140A},
    {u"es_pa", u"Spanish (Panama)", 0x180A},
    {u"es_do", u"Spanish (Dominican Republic)", 0x1C0A},
    {u"es_ve", u"Spanish (Venezuela)", 0x200A},
    {u"es_co", u"Spanish (Colombia)", 0x240A},
    {u"es_pe", u"Spanish (Peru)", 0x280A},
    {u"es_ar", u"Spanish (Argentina)", 0x2C0A},
    {u"es_ec", u"Spanish (Ecuador)", 0x300A},
    {u"es_cl", u"Spanish (Chile)", 0x340A},
    {u"es_uy", u"Spanish (Uruguay)", 0x380A},
    {u"es_py", u"Spanish (Paraguay)", 0x3C0A},
    {u"es_bo", u"Spanish (Bolivia)", 0x400A},
    {u"es_sv", u"Spanish (El Salvador)", 0x440A},
    {u"es_hn", u"Spanish (Honduras)", 0x480A},
    {u"es_ni", u"Spanish (Nicaragua)", 0x4C0A},
    {u"es_pr", u"Spanish (Puerto Rico)", 0x500A},
    {u"sx", u"Sutu", 0x0430},
    {u"sv", u"Swedish", 0x041D},
    {u"sv_fi", u"Swedish (Finland)", 0x081D},
    {u"th", u"Thai", 0x041E},
    {u"ts", u"Tsonga", 0x0431},
    {u"tn", u"Tswana", 0x0432},
    {u"tr", u"Turkish", 0x041F},
    {u"uk", u"Ukrainian", 0x0422},
    {u"ur", u"Urdu", 0x0420},
    {u"ve", u"Venda", 0x0433},
    {u"vi", u"Vietnamese", 0x042A},
    {u"xh", u"Xhosa", 0x0434},
    {u"ji", u"Yiddish", 0x043D},
    {u"zu", u"Zulu", 0x0435},
};
static_assert(std::size(kLanguages) == THxCodePage::kLanguageCount);

template <class TChar>
std::basic_string_view<TChar> UpToNul(std::basic_string_view<TChar> aText) {
  return aText.substr(0, aText.find(TChar(0)));
}

// Locales are told apart by their version: before NT 5 only the default ANSI code page is known.
bool TranslatesLocales() { return HxSystemInfo()->MajorVersion() > 4; }

std::optional<uint32_t> LocaleAnsiCodePage(uint16_t aLangId) {
  std::u16string text;
  if (!win::GetLocaleInfoW(aLangId, win::LOCALE_IDEFAULTANSICODEPAGE, text)) return std::nullopt;
  const auto value = TryStrToInt64(text.substr(0, 10));
  if (!value || *value < 0 || *value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

}  // namespace

void THxCodePage::SetCharset(uint8_t aValue) {
  theCharset = aValue;
  win::CHARSETINFO info;
  if (win::TranslateCharsetInfo(aValue, &info, win::TCI_SRCCHARSET)) theCodePage = info.ciACP;
}

void THxCodePage::SetCodePage(uint32_t aValue) {
  theCodePage = aValue;
  win::CHARSETINFO info;
  if (win::TranslateCharsetInfo(aValue, &info, win::TCI_SRCCODEPAGE)) theCharset = static_cast<uint8_t>(info.ciCharset);
}

void THxCodePage::SetLocale(uint16_t aLangId) {
  win::CHARSETINFO info;
  if (TranslatesLocales() && win::TranslateCharsetInfo(aLangId, &info, win::TCI_SRCLOCALE)) {
    theCharset = static_cast<uint8_t>(info.ciCharset);
    theCodePage = info.ciACP;
  } else if (const auto codePage = LocaleAnsiCodePage(aLangId)) {
    SetCodePage(*codePage);
  }
}

std::string THxCodePage::WideStringToString(std::u16string_view aWideString) const {
  return WideStringToCodePage(aWideString, theCodePage);
}

std::u16string THxCodePage::StringToWideString(std::string_view aString) const {
  return CodePageToUnicode(theCodePage, aString);
}

uint32_t THxCodePage::CharsetToCodePage(uint8_t aCharset) {
  win::CHARSETINFO info;
  return win::TranslateCharsetInfo(aCharset, &info, win::TCI_SRCCHARSET) ? info.ciACP : 0;
}

uint8_t THxCodePage::LocaleToCharset(uint16_t aLangId) {
  win::CHARSETINFO info;
  if (TranslatesLocales())
    return win::TranslateCharsetInfo(aLangId, &info, win::TCI_SRCLOCALE) ? static_cast<uint8_t>(info.ciCharset)
                                                                         : win::DEFAULT_CHARSET;
  const auto codePage = LocaleAnsiCodePage(aLangId);
  return codePage && win::TranslateCharsetInfo(*codePage, &info, win::TCI_SRCCODEPAGE)
             ? static_cast<uint8_t>(info.ciCharset)
             : win::DEFAULT_CHARSET;
}

std::u16string THxCodePage::LCIDToLangCode(uint32_t aLCID) {
  for (const auto& row : kLanguages)
    if (row.theLCID == aLCID) return row.theSymbol;
  return {};
}

std::u16string THxCodePage::GetLangNameByLCID(uint32_t aLCID) {
  for (const auto& row : kLanguages)
    if (row.theLCID == aLCID) return row.theName;
  return {};
}

uint32_t THxCodePage::LangCodeToLCID(std::u16string_view aLangCode) {
  for (const auto& row : kLanguages)
    if (row.theSymbol == aLangCode) return row.theLCID;
  return 0;
}

std::u16string THxCodePage::GetLangNameByLangCode(std::u16string_view aLangCode) {
  for (const auto& row : kLanguages)
    if (row.theSymbol == aLangCode) return row.theName;
  return {};
}

std::string THxCodePage::WideStringToCodePage(std::u16string_view aWideString, uint32_t aCodePage) {
  if (!win::IsValidCodePage(aCodePage)) return {};
  return win::WideToMultiByte(aCodePage, UpToNul(aWideString));
}

std::u16string THxCodePage::CodePageToUnicode(uint32_t aCodePage, std::string_view aString) {
  if (!win::IsValidCodePage(aCodePage)) {
    HxApplication()->Log().Error(u"THxCodePage.CodePageToUnicode - Failed to convert with error 0x%.8x",
                                 {win::ERROR_INVALID_PARAMETER});
    return {};
  }
  return win::MultiByteToWide(aCodePage, UpToNul(aString));
}

std::string THxCodePage::ToAnsiString(std::string_view aString, uint32_t aSourceCP, uint32_t aTargetCP) {
  return WideStringToCodePage(CodePageToUnicode(aSourceCP, aString), aTargetCP);
}

std::string THxCodePage::ToAnsiString(std::u16string_view aString, uint32_t aTargetCP) {
  return WideStringToCodePage(aString, aTargetCP);
}

std::u16string THxCodePage::ToWideString(std::string_view aString, uint32_t aSourceCP) {
  return CodePageToUnicode(aSourceCP, aString);
}

std::string THxCodePage::UpperCase(std::string_view aString) {
  std::string text(aString);
  win::CharUpperBuffA(text.data(), static_cast<uint32_t>(text.size()));
  return text;
}

std::u16string THxCodePage::UpperCase(std::u16string_view aString) {
  std::u16string text(aString);
  win::CharUpperBuffW(text.data(), static_cast<uint32_t>(text.size()));
  return text;
}

const THxLanguageInfo* THxCodePage::Languages() { return kLanguages; }
