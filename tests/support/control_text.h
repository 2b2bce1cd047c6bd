#pragma once
// The text of a field or a label found by name, on the fake host or the whole window (any
// fixture with Find<T>); empty, with the test failed by Find, when there is none.
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace numora::testing {

template <typename Fixture>
QString FieldText(Fixture& f, const char* name) {
  if (auto* field = f.template Find<QLineEdit>(name)) return field->text();
  return {};
}

template <typename Fixture>
QString LabelText(Fixture& f, const char* name) {
  if (auto* label = f.template Find<QLabel>(name)) return label->text();
  return {};
}

}  // namespace numora::testing
