/*
 * Declares the currency page, a PageWidget built from its host.
 */
#pragma once
#include "app/page_widget.h"

namespace numora {

class CurrencyPage : public PageWidget {
  Q_OBJECT
 public:
  explicit CurrencyPage(PageHost& host, QWidget* parent = nullptr);
};

}  // namespace numora
