// The "Processing" dialog in which the report and export actions build their pages: the
// generic progress dialog with a bar and Cancel, titled and worded for them.
#pragma once

#include "ui/dialogs/ProcessDialog.h"

class CReportProgressDialog : public CProcessDialog {
    Q_OBJECT
public:
    explicit CReportProgressDialog(QWidget* parent = nullptr);
};
