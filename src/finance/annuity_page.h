/*
 * Declares the annuity page, a PageWidget with only a constructor.
 */
#pragma once
#include "app/page_widget.h"

namespace numora {

class AnnuityPage : public PageWidget {
  Q_OBJECT
 public:
  explicit AnnuityPage(PageHost& host, QWidget* parent = nullptr);
};

}  // namespace numora
