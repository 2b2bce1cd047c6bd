/*
 * Builds the leasing page by passing the host, the name "Leasing" and the parent straight to
 * PageWidget.
 */
#include "finance/leasing_page.h"

namespace numora {

LeasingPage::LeasingPage(PageHost& host, QWidget* parent) : PageWidget(host, "Leasing", parent) {}

}  // namespace numora
