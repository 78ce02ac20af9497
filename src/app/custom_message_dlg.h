#pragma once

#include <memory>

#include "core/view.h"

class QMessageBox;
class QWidget;

namespace tillsetup {

// Builds the standard message dialog with the caller's caption and button captions, kept above
// other windows; does not show it.
std::unique_ptr<QMessageBox> buildCustomMessageDlg(const CustomDialog& dialog, QWidget* parent);

// Shows it modally and returns the button pressed.
DialogButton CustomMessageDlg(const CustomDialog& dialog, QWidget* parent);

}  // namespace tillsetup
