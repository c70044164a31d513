// The OK and Cancel that close every question the toolkit layer asks in a dialog of its own.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace solvane {

// OK accepts the dialog, Cancel rejects it; the caller places the box in its layout.
QDialogButtonBox* ok_cancel_buttons(QDialog& dialog);

}  // namespace solvane
