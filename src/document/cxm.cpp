#include "document/cxm.h"

namespace CXM {

ThePrefsStruct ps;
BigDataFork mydf;
BigDataFork mydf2;
BigDataFork mydf3;
ONEENTRY oldentry;
BigDataFork7 mydf7;

int64_t docflag = 0;
std::string docname;
FileRef thedocfolderitem;
FileRef thebackupdocfolderitem;
bool backupsaveflag = false;
int64_t period = 0;
int64_t numentries = 0;
int64_t numentriesinlastperiod = 0;
bool theboxmodflag = false;
int64_t ontheflytype = 0;
bool autosaveindicatorflag = false;
bool lockedfileindicatorflag = false;
bool lockedmodflag = false;
bool newwindowopenflag = false;
bool zerotheprefsflag = false;

int64_t gfystartmonth = 0, gfystartyear = 0, gfystartday = 0;
int64_t gfyendmonth = 0, gfyendyear = 0, gfyendday = 0;

CheckedArray<int64_t, 108> totals;
CheckedArray<int64_t, 108> tax1totals;
CheckedArray<int64_t, 108> tax2totals;

CheckedArray<std::string, 13> themonths;
CheckedArray<std::string, 108> acctnames;
CheckedArray<std::string, 21> defaultpaymenttypes;
CheckedArray<uint32_t, 12> monthcolors;
CheckedArray<CheckedArray<int64_t, 13>, 2> daytable;

CheckedArray<std::string, 100> popupcomments;
CheckedArray<std::string, 50> popuppayments;
int64_t lastsavedday = 1;
bool ModifyFlag = false;
std::string thefindtext;
std::string thestartingaccountletter;
int64_t thechosenaccountnumber = 0;
int64_t adperiod = 0;
std::string pagesettingsstr = "\"\"";

void resetmodulestate() {
  ps = ThePrefsStruct();
  mydf = BigDataFork();
  mydf2 = BigDataFork();
  mydf3 = BigDataFork();
  oldentry = ONEENTRY();
  mydf7 = BigDataFork7();
  docflag = 0;
  docname.clear();
  thedocfolderitem.reset();
  thebackupdocfolderitem.reset();
  backupsaveflag = false;
  period = numentries = numentriesinlastperiod = 0;
  theboxmodflag = false;
  ontheflytype = 0;
  autosaveindicatorflag = lockedfileindicatorflag = lockedmodflag = false;
  newwindowopenflag = zerotheprefsflag = false;
  gfystartmonth = gfystartyear = gfystartday = gfyendmonth = gfyendyear = gfyendday = 0;
  totals.fill(0);
  tax1totals.fill(0);
  tax2totals.fill(0);
  themonths.fill("");
  acctnames.fill("");
  defaultpaymenttypes.fill("");
  monthcolors.fill(0);
  daytable = {};
  popupcomments.fill("");
  popuppayments.fill("");
  lastsavedday = 1;
  ModifyFlag = false;
  thefindtext.clear();
  thestartingaccountletter.clear();
  thechosenaccountnumber = 0;
  adperiod = 0;
  pagesettingsstr = "\"\"";
}

}  // namespace CXM
