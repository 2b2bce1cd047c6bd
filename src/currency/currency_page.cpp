/*
 * Constructs the currency page as a PageWidget titled "Valuta" under its host.
 */
#include "currency/currency_page.h"

namespace numora {

CurrencyPage::CurrencyPage(PageHost& host, QWidget* parent) : PageWidget(host, "Valuta", parent) {}

}  // namespace numora
