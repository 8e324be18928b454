/*
 * Shows transactions from another document without opening it, in a window of which one is current
 * at a time. Choosing a file reads it into mydf3 and, if that succeeds, enables Generate. Generate
 * searches the record into report_, and generatethereportlist turns that report into the lines of
 * the result list. Shrink/Restore redraws the same report in its other form without searching
 * again. Headings and columns follow perused_ and shrinkflag, so a change to either needs
 * setheading() afterwards.
 */
#include "windows/shared/back_to_list.h"
#include "windows/search/peruse_dialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "document/cxm.h"
#include "ledger/book.h"
#include "platform/desktop.h"
#include "search/perusal.h"
#include "search/reportlines.h"
#include "windows/search/report_list.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/dialog_keys.h"
#include "windows/shared/close_guard.h"

namespace {

// The window currently in use, or null. instance() sets it; closeEvent and the destructor clear
// it.
PeruseDialog* gInstance = nullptr;

constexpr int kDesignedWidth = 1200;
constexpr int kDesignedHeight = 600;
// The window may become 200 narrower than designed but no lower. The search field and the
// separator, fixed to the left, both end at 978 and so still fit into a width of 1000.
constexpr int kMinimumWidth = 1000;
constexpr int kMinimumHeight = 600;

constexpr const char* kTaskText =
    "Task: The Peruse Window allows you to peruse other Vazoduzaz Ave documents without opening "
    "them. ZOR documents found in your User's Documents Folder will appear in the file list below. "
    "Choose a document, enter any applicable search criteria, and click the Generate button. See "
    "Help Window for more info.";

// Where a row of the file list keeps its file's name as the file system has it.
constexpr int kFileNameBytes = Qt::UserRole;

// The file list's caption names the Documents folder it lists; a folder too
// long for the caption is shortened in the middle, and shown whole as a tip.
void setfolderlabel(QLabel* label, int width) {
  // The caption's fixed words are measured first and the folder gets the rest: if they take 300 of
  // 516 pixels, the path is elided to 216. The measure uses the label's font at this moment, so a
  // later change of font would need a new call.
  const std::string folder = platform::folders().documentsFolder();
  const QString full = QFile::decodeName(QByteArray(folder.data(), qsizetype(folder.size())));
  const QString before = QStringLiteral("Choose ZOR Document: (as found in: ");
  const QString after = QStringLiteral(" folder)");
  const QFontMetrics metrics(label->font());
  const int room = width - metrics.horizontalAdvance(before + after);
  const QString shown = metrics.elidedText(full, Qt::ElideMiddle, room);
  label->setText(before + shown + after);
  if (shown != full) label->setToolTip(full);
}

}  // namespace

// Creates the window on first use and again after it has been closed. Callers should ask each time
// instead of keeping the pointer, since the window does not outlive its closing.
PeruseDialog* PeruseDialog::instance() {
  if (!gInstance) gInstance = new PeruseDialog;
  return gInstance;
}

// Unlike instance(), this does not create a window; callers must expect null.
PeruseDialog* PeruseDialog::existing() { return gInstance; }

PeruseDialog::PeruseDialog() : QMainWindow(nullptr) {
  setObjectName("PeruseDialog");
  windows::deleteonclose(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowTitle(QStringLiteral("Peruse Vazoduzaz Ave Documents Window"));
  // generatethereportlist draws row 0 even when nothing was found, so the report has that entry
  // from the start.
  report_.repentries.resize(1);

  // The launcher adds the program's menu bar above the content.
  auto* layout = windows::anchoredcontent(this, QSize(kDesignedWidth, kDesignedHeight),
                                          QSize(kMinimumWidth, kMinimumHeight));
  // The controls are children of this content widget, not of the window itself, because the layout
  // that places them belongs to it.
  QWidget* content = layout->parentWidget();

  using namespace windows;
  const int lt = AnchorLeft | AnchorTop, rb = AnchorRight | AnchorBottom;
  // Each button made here is anchored to the right and bottom edges and so keeps its distance from
  // the lower right corner as the window is resized.
  auto button = [&](const char* name, const char* caption, QRect frame) {
    auto* b = new QPushButton(QString::fromUtf8(caption), content);
    b->setObjectName(name);
    b->setAutoDefault(false);
    layout->addAnchored(b, frame, rb);
    return b;
  };

  auto* searchLabel = new QLabel(QStringLiteral("Search Text:"), content);
  layout->addAnchored(searchLabel, {548, 111, 86, 20}, lt);
  SearchText = new QLineEdit(content);
  SearchText->setObjectName("SearchText");
  SearchText->setMaxLength(10);
  searchLabel->setBuddy(SearchText);
  layout->addAnchored(SearchText, {646, 109, 332, 22}, lt);
  PeruseList = searchwindows::makereportlist(content, "PeruseList", "Search results");
  // Anchored to all four edges, the result list takes up whatever the window gains: at 1300 by 700
  // it measures 1260 by 432.
  layout->addAnchored(PeruseList, {20, 180, 1160, 332}, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
  GenerateButton = button("GenerateButton", "Generate", {1069, 528, 111, 20});
  CancelButton = button("CancelButton", "Close", {1069, 560, 111, 20});
  auto* task = new QLabel(QString::fromUtf8(kTaskText), content);
  task->setWordWrap(true);
  task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addAnchored(task, {31, 14, 1149, 40}, AnchorLeft | AnchorTop | AnchorRight);
  auto* separator = new QFrame(content);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  layout->addAnchored(separator, {31, 64, 947, 4}, lt);
  FileListBox = new QListWidget(content);
  FileListBox->setObjectName("FileListBox");
  FileListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  FileListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FileListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addAnchored(FileListBox, {20, 109, 516, 59}, lt);
  auto* fileLabel = new QLabel(content);
  const QRect fileLabelFrame{20, 81, 516, 20};
  setfolderlabel(fileLabel, fileLabelFrame.width());
  fileLabel->setBuddy(FileListBox);
  // A list takes no name from its label: it is given the label's words, the
  // folder as its description.
  FileListBox->setAccessibleName(QStringLiteral("Choose ZOR Document"));
  // Copies the caption as it stands, so it has to come after setfolderlabel; before that the label
  // is empty.
  FileListBox->setAccessibleDescription(fileLabel->text());
  layout->addAnchored(fileLabel, fileLabelFrame, lt);
  auto* criteriaLabel =
      new QLabel(QStringLiteral("Enter Search Criteria (leave blank to show all transactions):"), content);
  layout->addAnchored(criteriaLabel, {541, 80, 430, 20}, lt);
  ShrinkButton = button("ShrinkButton", "Shrink/Restore Comment", {765, 528, 227, 20});

  setTabOrder(SearchText, PeruseList);
  setTabOrder(PeruseList, GenerateButton);
  setTabOrder(GenerateButton, CancelButton);
  setTabOrder(CancelButton, FileListBox);
  setTabOrder(FileListBox, ShrinkButton);

  windows::connectcommand(GenerateButton, PeruseList, this, &PeruseDialog::GenerateButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &PeruseDialog::CancelButton_Action);
  windows::connectcommand(ShrinkButton, PeruseList, this, &PeruseDialog::ShrinkButton_Action);

  // Open events, in the order of the controls.
  SearchText->clear();
  setheading();
  // Must precede FileListBox_Open, which selects the first file and enables Generate if that file
  // can be read; a later call would switch it off again.
  GenerateButton->setEnabled(false);
  FileListBox_Open();
  ShrinkButton->setEnabled(false);
  Event_Open();
}

// The test matters when a new window has been created between this one's closing and its
// destruction: the pointer then belongs to the new window and must stay.
PeruseDialog::~PeruseDialog() {
  if (gInstance == this) gInstance = nullptr;
}

// Heading and columns are taken from the same record and the same shrinkflag; setting one without
// the other would put titles over the wrong columns.
void PeruseDialog::setheading() {
  // The perused document's tax names once one is read; until then the open one's.
  PeruseList->setHeading(CXM::reportheading(perused_ ? mydf3 : CXM::doc::mydf, shrinkflag));
  PeruseList->setColumns(CXM::reportcolumns(perused_ ? mydf3 : CXM::doc::mydf, shrinkflag));
}

void PeruseDialog::FileListBox_Open() {
  FileListBox->setFont(searchwindows::reportlistfont());
  FileListBox->clear();
  for (const std::string& name : CXM::listperusabledocuments(platform::folders().documentsFolder())) {
    // A name need not be UTF-8: the row shows what can be shown of it and
    // keeps the file's own bytes for the read.
    const QByteArray bytes(name.data(), qsizetype(name.size()));
    auto* item = new QListWidgetItem(QFile::decodeName(bytes), FileListBox);
    item->setData(kFileNameBytes, bytes);
  }
  // Connected only after the list is filled, so adding rows reads no files. Selecting row 0 then
  // fires the slot and reads the first document. With an empty folder nothing is selected, and
  // Generate stays off.
  connect(FileListBox, &QListWidget::itemSelectionChanged, this, &PeruseDialog::FileListBox_Change);
  if (FileListBox->count() > 0) FileListBox->setCurrentRow(0);
}

void PeruseDialog::FileListBox_Change() {
  if (FileListBox->count() == 0) {
    GenerateButton->setEnabled(false);
    ShrinkButton->setEnabled(false);
    return;
  }
  // Old results go and both buttons are switched off before the new file is read, so a failed read
  // or an empty selection cannot leave the previous file's lines on show or its commands usable.
  PeruseList->clear();
  ShrinkButton->setEnabled(false);
  GenerateButton->setEnabled(false);
  const QList<QListWidgetItem*> chosen = FileListBox->selectedItems();
  if (chosen.isEmpty()) return;
  // The file is found by the bytes stored with the row, not by the visible text, which may differ
  // from the real name when that is not valid UTF-8.
  const bool read = CXM::readinaperusaldoc(mydf3, platform::folders().documentsFolder(),
                                           chosen.first()->data(kFileNameBytes).toByteArray().toStdString());
  // A refused file leaves its bytes in mydf3: the heading goes back to the
  // open document's tax names.
  perused_ = read;
  setheading();
  GenerateButton->setEnabled(read);
}

// The test keeps a direct call from searching mydf3 while no readable document is chosen. The
// periods are set to the whole year, 1 to 12. ShrinkButton is enabled last because
// generatethereportlist switches it off.
void PeruseDialog::GenerateButton_Action() {
  if (!GenerateButton->isEnabled()) return;
  startperiod = 1;
  endperiod = 12;
  report_ = CXM::perusesearch(mydf3, SearchText->text().toStdString());
  generatethereportlist();
  ShrinkButton->setEnabled(true);
}

// Renders report_ as it stands, without searching. The loop includes numfound itself: with 3 found
// it produces rows 0 to 3, four lines, so repentries must hold numfound + 1 entries.
void PeruseDialog::generatethereportlist() {
  setheading();
  ShrinkButton->setEnabled(false);
  std::vector<std::string> lines;
  lines.reserve(report_.repentries.size());
  for (int64_t row = 0; row <= report_.numfound; ++row)
    lines.push_back(CXM::getreportstring(report_, row, CXM::kFixedWidth, shrinkflag, mydf3,
                                         CXM::TotalRow::Empty));
  PeruseList->setRows(lines);
}

// The button's state is saved and put back because generatethereportlist disables it. The flag
// outlives a change of file, so the next document is shown in the form chosen last.
void PeruseDialog::ShrinkButton_Action() {
  shrinkflag = !shrinkflag;
  const bool enabled = ShrinkButton->isEnabled();
  generatethereportlist();
  ShrinkButton->setEnabled(enabled);
}

// Goes through close() so that closeEvent runs and releases the instance pointer, just as with the
// frame's own close button.
void PeruseDialog::CancelButton_Action() {
  close();
}

void PeruseDialog::Event_Open() {
  // The launcher puts the viewer at its stored frame.
  startperiod = 1;
  endperiod = 12;
}

void PeruseDialog::keyPressEvent(QKeyEvent* event) {
  // Return presses Generate (nothing while it is off); Escape presses nothing.
  if (windows::handledialogkeys(event, GenerateButton)) return;
  QMainWindow::keyPressEvent(event);
}

// Lets go of the pointer at closing and not just in the destructor, which may run later; in
// between, instance() must build a new window instead of returning one that is going away.
void PeruseDialog::closeEvent(QCloseEvent* event) {
  if (gInstance == this) gInstance = nullptr;
  event->accept();
}

