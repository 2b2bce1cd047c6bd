/*
 * Builds the annuity page by passing host, "Annuitet" and parent to PageWidget.
 */
#include "finance/annuity_page.h"

namespace numora {

AnnuityPage::AnnuityPage(PageHost& host, QWidget* parent) : PageWidget(host, "Annuitet", parent) {}

}  // namespace numora
