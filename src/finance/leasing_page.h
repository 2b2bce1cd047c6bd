/*
 * Declares the leasing page: a PageWidget that adds only its constructor.
 */
#pragma once
#include "app/page_widget.h"

namespace numora {

class LeasingPage : public PageWidget {
  Q_OBJECT
 public:
  explicit LeasingPage(PageHost& host, QWidget* parent = nullptr);
};

}  // namespace numora
