// An edit whose text follows a mask such as "!99/99/9999;1; ": literal
// characters stay in place, typed characters fill the input positions of
// their class, Backspace and Delete blank them. Mask characters: 0 digit,
// 9 digit or blank, # digit, sign or blank, L letter, l letter or blank,
// A letter or digit, a the same or blank, C any character, c any or blank;
// "/" is the date separator "." and ":" the time separator ":"; "\" quotes the
// next character; a leading "!" lets an over-long text lose leading blanks.
// The text always keeps its literals. Without a mask it is a plain edit.
#pragma once

#include <string>
#include <vector>

#include "ui/kit/edit.h"

namespace roundup::kit {

class MaskedEdit : public Edit {
 public:
  MaskedEdit() = default;
  std::string_view Kind() const override { return "MaskedEdit"; }

  const std::string& edit_mask() const { return edit_mask_; }
  // Takes a mask and fits the current text to it.
  void SetEditMask(std::string_view mask);
  // The text fitted to the mask: too long loses leading blanks (with "!") and
  // then its end, too short is padded with blanks, literals are put in place.
  void SetText(std::string_view text) override;
  // Number of character positions of the mask (0 without a mask).
  int mask_length() const { return static_cast<int>(positions_.size()); }

 protected:
  void DefaultKeyDown(Key key, ShiftState shift) override;
  void DefaultKeyPress(char ch) override;
  std::optional<Property> FindProperty(std::string_view name) override;

 private:
  struct Position {
    bool input = false;
    char literal = 0;
    char kind = 0;
  };
  std::string Fit(std::string_view text) const;
  bool Accepts(const Position& p, char ch) const;
  int NextInput(int from) const;
  int PreviousInput(int before) const;
  void BlankRange(std::string& text, int start, int length) const;

  std::string edit_mask_;
  std::vector<Position> positions_;
  bool leading_blanks_ = false;
  char blank_ = ' ';
};

}  // namespace roundup::kit
