#pragma once
#include "app/page_widget.h"

namespace numora {

class AccrualPage : public PageWidget {
  Q_OBJECT
 public:
  explicit AccrualPage(PageHost& host, QWidget* parent = nullptr);
};

}  // namespace numora
