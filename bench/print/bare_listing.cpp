/*
 * Draws made-up entries with a QPainter straight onto a QPdfWriter and counts the pages and texts
 * as it goes. A generator with a fixed seed feeds entryLine, so the same arguments give the same
 * text on every run. The writer keeps a baseline y in points, and starts a page for each new month
 * and wherever the next line would not fit. The seed and the page count carry on from month to
 * month.
 */
#include "bare_listing.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace bench {
namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWords[] = {"Rent", "paper", "Toner", "coffee", "Sales", "stamps", "Phone", "fuel"};
const char* const kPayments[] = {"VISA", "Cash", "Chk#", "AMEX", "", "Online"};
const char* const kAccounts[] = {"Office Supplies", "Rent", "Telephone", "Postage", "Sales", "Fuel"};

// Right-aligned in 14 columns: -2000 cents gives "-20.00" after eight spaces.
QString money(int cents) {
  return QString::asprintf("%14s", QString::asprintf("%.2f", cents / 100.0).toLatin1().constData());
}

// An entry's line, its columns as wide as the listing's.
QString entryLine(unsigned& seed) {
  // The unsigned product wraps by design. The result, 0 to 32767, comes from the upper bits, as
  // the low bits of such a generator repeat quickly.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) & 0x7FFF);
  };
  const int day = 1 + next() % 28;
  const char* word = kWords[next() % 8];
  const QByteArray comment = QStringLiteral("%1 %2").arg(QLatin1String(word)).arg(next() % 500).toLatin1();
  const char* payment = kPayments[next() % 6];
  const int account = next() % 108;
  const char* name = kAccounts[next() % 6];
  // From -20.00 to 179.99, so some amounts carry a minus sign.
  const int amount = next() % 20000 - 2000, tax1 = next() % 500, tax2 = next() % 300;
  return QString::asprintf("%02d  %-50s  %10s  %03d-E  %-21s  ", day, comment.constData(), payment, account,
                           name) +
         money(amount) + "  " + money(tax1) + "  " + money(tax2);
}

}  // namespace

BareListing writeBareListing(const QString& path, double size, double step, double margin, int months,
                             int entries) {
  QPdfWriter pdf(path);
  pdf.setResolution(1200);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
  QPainter painter(&pdf);
  // One unit a point, as a listing is laid out.
  const double k = pdf.resolution() / 72.0;
  painter.scale(k, k);
  QFont font;
  font.setFamily(QStringLiteral("Liberation Mono"));  // one face named, as the program names it
  font.setStyleHint(QFont::TypeWriter);
  font.setHintingPreference(QFont::PreferNoHinting);
  // The painter's scale enlarges the font too, so its size is divided down first: 8 * 72 / 1200 =
  // 0.48 points, which is 8 units at 1200 dpi and 8 points on paper once scaled.
  font.setPointSizeF(size * 72.0 / pdf.logicalDpiY());
  painter.setFont(font);
  const double height = pdf.pageLayout().paintRect(QPageLayout::Point).height();
  const QString heading = QStringLiteral(
      "  DAY COMMENT/DESCRIPTION                                PAYMENTTYPE  ACCOUNT#/TYPE/NAME        "
      "            AMOUNT          Sales:T1         Other:T2");
  BareListing done;
  unsigned seed = 12345;
  // Starts a page's text and returns the baseline of its first entry: with a step of 10 the title
  // is at 50, the heading at 70 and the entries start at 90. done.pages holds only the pages
  // already left, hence the + 1.
  auto top = [&](int month) {
    const QString title = QStringLiteral("Bench Company 2021 - Monthly Listing: %1 2021 - Page#:%2")
                              .arg(QLatin1String(kMonths[month % 12]))
                              .arg(done.pages + 1);
    painter.drawText(QPointF(5, 50), title);
    painter.drawText(QPointF(5, std::trunc(50 + 2 * step)), heading);
    done.lines += 2;
    return std::trunc(std::trunc(50 + 2 * step) + 2 * step);
  };
  for (int m = 0; m < months; ++m) {
    if (m > 0) {
      pdf.newPage();
      ++done.pages;
    }
    double y = top(m);
    for (int i = 0; i < entries; ++i) {
      // With the defaults the height is about 575, so entries stand at 90 to 560, 48 a page, and
      // 1,000 entries take 21 pages.
      if (!(height > y + step)) {
        pdf.newPage();
        ++done.pages;
        y = top(m);
      }
      painter.drawText(QPointF(5, y), entryLine(seed));
      ++done.lines;
      y = std::trunc(y + step);
    }
  }
  painter.end();
  // The last page is never left by newPage, so it is counted here.
  ++done.pages;
  return done;
}

}  // namespace bench
