/*
 * Declares the tape page, a PageWidget with only a constructor.
 */
#pragma once
#include "app/page_widget.h"

namespace numora {

class TapePage : public PageWidget {
  Q_OBJECT
 public:
  explicit TapePage(PageHost& host, QWidget* parent = nullptr);
};

}  // namespace numora
