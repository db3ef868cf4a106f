/*
 * A progress dialog with a bar and Cancel, worded for building reports.
 */
#include "ui/dialogs/ReportProgressDialog.h"

CReportProgressDialog::CReportProgressDialog(QWidget* parent)
    : CProcessDialog(tr("Processing"), tr("Processing..., Please wait"),
                     PROCESS_PROGRESS_BAR | PROCESS_CANCEL_BUTTON, parent)
{
}
