#pragma once
// Small builders for the controls of the tape page. The page is laid out at fixed
// positions, as designed, because its panels lie over the tape and over each other.
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QString>

#include "app/entry_field_widget.h"

namespace numora::tapeui {

inline QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

inline QFrame* Panel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(geometry);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  return panel;
}

inline QLabel* Label(QWidget* parent, const QString& text, const QRect& geometry, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  return label;
}

inline EntryField* Field(QWidget* parent, const EntryFormat& format, const char* name, const QRect& geometry) {
  auto* field = new EntryField(format, name, parent);
  field->setGeometry(geometry);
  return field;
}

// A result field: read-only, shown like an entry of the same mask.
inline EntryField* ResultField(QWidget* parent, const char* name, const QRect& geometry) {
  EntryField* field = Field(parent, formats::Amount14(), name, geometry);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  return field;
}

// The fixed-pitch face of the tape and the currency list.
inline QFont TapeFont(bool bold) {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(16);
  font.setBold(bold);
  return font;
}

inline void SetListColors(QWidget* list, const QColor& back, const QColor& text) {
  QPalette p = list->palette();
  p.setColor(QPalette::Base, back);
  p.setColor(QPalette::Text, text);
  list->setPalette(p);
}

}  // namespace numora::tapeui
