// The sign-up dialog is not built yet; this keeps the hub's call linked.
#include "online/SignUp.h"

void CSignUp::SetEditBoxText(int) {}
