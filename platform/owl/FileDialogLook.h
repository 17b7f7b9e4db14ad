#pragma once
// The toolkit's file dialog as the studio shows it: its list columns in Simplified
// Chinese (folder type, sizes in 字节/KB/MB, dates) and each detail column as wide as its
// contents.

class QFileDialog;

// Before the dialog is shown; it becomes a widget dialog of the toolkit's own.
void prepareFileDialog(QFileDialog& dialog);
