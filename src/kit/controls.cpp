#include "kit/controls.h"

#include <QGridLayout>
#include <QStringList>
#include <QTextLayout>
#include <QVBoxLayout>

namespace numora {

void LayOutForm(QWidget* page, QLabel* heading, std::initializer_list<FormRow> rows) {
  auto* grid = new QGridLayout;
  int row = 0;
  for (const FormRow& r : rows) {
    if (r.field) {
      r.caption->setBuddy(r.field);  // a screen reader names the field after its caption
      grid->addWidget(r.caption, row, 0);
      grid->addWidget(r.field, row, 1);
      r.field->setFixedWidth(140);
    } else {
      grid->addWidget(r.caption, row, 0, 1, 2);
    }
    ++row;
  }
  auto* column = new QVBoxLayout(page);
  column->addWidget(heading);
  column->addSpacing(12);
  column->addLayout(grid);
  column->addStretch();
}

QString WrappedToWidth(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace numora
