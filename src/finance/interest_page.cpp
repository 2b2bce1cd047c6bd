#include "finance/interest_page.h"

namespace numora {

InterestPage::InterestPage(PageHost& host, QWidget* parent) : PageWidget(host, "Periodisera", parent) {}

}  // namespace numora
