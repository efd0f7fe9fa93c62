#include "plugin/PluginUnits.h"

#include "plugin/CrashReportQdw.h"
#include "workbook/model/WbExport.h"
#include "workbook/xlsx/WbExport_Vcl.h"

namespace {

class TPluginUnits {
public:
  TPluginUnits() {
    WbExportStart();
    WbExportVclStart();
    // The user's short date and time formats, which a workbook needs before it can be made.
    WbExportDateFormat = WBEXPORT_SYS_DATE;
    WbExportTimeFormat = WBEXPORT_SYS_TIME;
    CrashReportQdwStart();
  }
  ~TPluginUnits() {
    WbExportVclStop();
    WbExportStop();
    CrashReportQdwStop();
  }
  TPluginUnits(const TPluginUnits&) = delete;
  TPluginUnits& operator=(const TPluginUnits&) = delete;
};

}  // namespace

void StartPluginUnits() { static TPluginUnits units; }
