/*
 * Creates the accrual page under the object name "Ranta".
 */
#include "finance/accrual_page.h"

namespace numora {

AccrualPage::AccrualPage(PageHost& host, QWidget* parent) : PageWidget(host, "Ranta", parent) {}

}  // namespace numora
