#pragma once
#include "app/page_widget.h"

namespace numora {

class InterestPage : public PageWidget {
  Q_OBJECT
 public:
  explicit InterestPage(PageHost& host, QWidget* parent = nullptr);
};

}  // namespace numora
