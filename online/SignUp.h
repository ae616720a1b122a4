#pragma once
// CSignUp: the sign-up dialog of a match (fee, challenges to buy, match information).
//
// This header is what the hub's prompts call. The dialog is not built yet.
#include "ui/CommonLayer.h"

class CSignUp : public CCommonLayer {
 public:
  // Writes the number of challenges into the dialog's number box.
  void SetEditBoxText(int challenges);
};
