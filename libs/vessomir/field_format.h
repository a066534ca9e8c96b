#pragma once
// What the whole-number and text formats share: a field width that takes any
// value and a justification, copied only from a format of the same kind.

#include "libs/vessomir/format_type.h"

namespace vessomir {

class FieldFormat : public virtual FormatType {
 public:
  // `width`, then the justification when the width was taken.
  int setFormat(int w, Justification j) { return setWidth(w) && setJustify(j); }
  // The other format's fields as they are, when it is of this kind.
  int setFormat(const FormatType& f) override;
  std::string saveStringFormat() override;
  int restoreStringFormat(const std::string& text) override;
  int getWidth() const override { return width; }
  Justification getJustify() const override { return justify; }
  int getPrecision() const override { return 0; }
  int setWidth(int w) override;
  int setJustify(Justification j) override;

 protected:
  explicit FieldFormat(Justification defaultJustify) : justify(defaultJustify) {}
  FieldFormat(const FieldFormat& other) = default;
  FieldFormat& operator=(const FieldFormat& other) = default;
  ~FieldFormat() override = default;

  // Through the checking setters, when `f` is of this kind.
  void assignFields(const FormatType& f);
  bool sameFields(const FormatType& f) const { return isA(f) && width == f.getWidth() && justify == f.getJustify(); }

 private:
  int width = 0;
  Justification justify;
};

}  // namespace vessomir
