/*
 * Exchanges the percentage between the edit field and m_Percent, without a range check.
 */
#include "CCompDegree.h"

#include "mfc/DataExchange.h"

BEGIN_MESSAGE_MAP(CCompDegree, CDialog)
END_MESSAGE_MAP()

void CCompDegree::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kDegree, m_Percent);
}
