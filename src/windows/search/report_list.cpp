#include "windows/search/report_list.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

#include "document/cxm.h"

namespace searchwindows {

QFont reportlistfont() {
  return windows::fixedlistfont(std::clamp(int(CXM::ps.reportslistdisplaysize()), 1, 200));
}

windows::ReportList* makereportlist(QWidget* parent, const QString& name, const QString& spoken) {
  auto* list = new windows::ReportList(parent);
  list->setObjectName(name);
  list->setAccessibleName(spoken);
  setreportlistfont(list);
  return list;
}

void setreportlistfont(QTreeWidget* list) {
  const QFont f = reportlistfont();
  list->setFont(f);
  list->header()->setFont(f);
}

}  // namespace searchwindows
