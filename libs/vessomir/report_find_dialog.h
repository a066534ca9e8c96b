#pragma once
// The report's find dialog on template 1001 of the class library's resource
// module: the text (1000), whole word (1001) and match case (1002). A changed
// text asks the search to start again from the top; OK needs a text.

#include "libs/vessomir/tool_dialog.h"
#include "libs/vessomir/toolbox_strings.h"

namespace vessomir {

class CDlgReportFind : public CToolDialog {
 public:
  enum Control : unsigned { kFindText = 1000, kWholeWord = 1001, kMatchCase = 1002 };

  explicit CDlgReportFind(QWidget* parent = nullptr);

  // The four values go in, and come back only after OK; the modal result.
  virtual int run(CString& findText, unsigned char* wholeWord, unsigned char* matchCase, unsigned char* restart);

 protected:
  int OnInitDialog() override;
  void OnOK() override;
  void OnChangeFindText();

 private:
  CString findText;
  unsigned char wholeWord = 0;
  unsigned char matchCase = 0;
  unsigned char restart = 0;
};

}  // namespace vessomir
