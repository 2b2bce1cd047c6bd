/*
 * Constructs the tape page as a page titled "Counter".
 */
#include "tape/tape_page.h"

namespace numora {

TapePage::TapePage(PageHost& host, QWidget* parent) : PageWidget(host, "Counter", parent) {}

}  // namespace numora
