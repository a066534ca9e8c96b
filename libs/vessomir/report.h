#pragma once
// An MDI child of the frame showing a text file's lines in an editable body
// under up to 15 header lines that scroll sideways with it. Ctrl+F finds a
// text (CDlgReportFind) and F3 the next one; the lines can be sorted and the
// shown text written back to the file. It keeps a printer header and footer
// line for whoever prints it. The frame's accelerators are frozen while a
// report exists, so the keys reach its controls.

#include <QPointer>
#include <array>
#include <optional>
#include <string>

#include "libs/vessomir/iofile.h"
#include "libs/vessomir/mdi_window_object.h"

class QObject;
class QString;
class QPlainTextEdit;

namespace vessomir {

class Report : public Iofile, public MDIWindowObject {
 public:
  enum HostText : unsigned {
    kTooLong = 1080,
    kTooLongCaption = 1081,
    kSaveTitle = 1082,
    kCannotWrite = 1083,
    kCannotWriteCaption = 1084,
    kSaved = 1085,
    kClosedCaption = 1086,
    kClosed = 1087,
    kNotFound = 1088,
  };
  static constexpr unsigned kIconId = 12001;
  static constexpr int kMaxHeaders = 15;
  static constexpr int kHeaderTabWidth = 3;
  static constexpr long kMaxBodyCharacters = 20000000;

  // With `create`, the window is made at once as a child of the frame.
  Report(const char* fileName, int create);
  Report(const Report& other);
  Report& operator=(const Report& other);
  ~Report() override;

  static const char* getClassName() { return "ReportWin"; }

  // 0 for an index outside 0 to 14 or a slot already set; tabs become blanks
  // (width 3) and the header is shown again.
  int setHeader(int index, const char* text);
  // The same; the caller's text gets the blanks too.
  int setHeader(int index, RWCString& text);
  // Null when unset or outside 0 to 15.
  const char* getHeader(int index) const;
  void setNumLigneHeader(int count) { headerLines = count; }
  int getNumLigneHeader() const { return headerLines; }
  void setNumLigneTitle(int count) { titleLines = count; }
  int getNumLigneTitle() const { return titleLines; }
  // Null clears the line; setting the header line shows the header again.
  void setPrinterHeaderLine(const char* text);
  void setPrinterFooterLine(const char* text);
  const char* getPrinterHeaderLine() const { return printerHeader ? printerHeader->c_str() : nullptr; }
  const char* getPrinterFooterLine() const { return printerFooter ? printerFooter->c_str() : nullptr; }
  int isPrinterHeaderLine() const { return printerHeader ? 1 : 0; }
  int isPrinterFooterLine() const { return printerFooter ? 1 : 0; }

  void showHeader();
  void showBody();
  // The header lines and the lines become what the controls show.
  void updateData();
  // Title lines, then the header and body as shown, with CR LF line ends; 0
  // (and a box) when the file cannot be written.
  int writeFile();
  // Byte order, equal lines kept in their order.
  void sort();

  long winProc(unsigned msg, unsigned wParam, long lParam) override;

  QPlainTextEdit* bodyControl() const { return body; }
  QPlainTextEdit* headerControl() const { return header; }

 private:
  void init();
  void paint();
  void find(int dialog);
  void layoutControls();
  void syncHeaderScroll();
  int say(unsigned textId, unsigned captionId, unsigned style, const std::string& argument = {});
  bool writeReport(const std::string& headerText, const std::string& bodyText);
  QWidget* clientArea() const;
  QString joinedHeaders() const;

  int titleLines = 0;
  int headerLines = 0;
  std::array<std::optional<std::string>, kMaxHeaders + 1> headers;
  std::optional<std::string> printerHeader;
  std::optional<std::string> printerFooter;
  int charWidth = 0;
  int lineHeight = 0;
  QPointer<QPlainTextEdit> body;
  QPointer<QPlainTextEdit> header;
  QPointer<QObject> keys;
  int lastHorizontalPosition = 0;
  std::string findText;
  unsigned char wholeWord = 0;
  unsigned char matchCase = 0;
  int searchStart = 0;
  bool bodyPending = false;
};

}  // namespace vessomir
