#pragma once
// Small builders for the controls every page makes: labels, entry and result fields, and
// the panels that the tape page lays at fixed positions over the tape and each other.
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <initializer_list>

#include "kit/entry_field.h"
#include "kit/plain_text.h"

namespace numora {

// Its text is shown as plain text, whatever it holds (kit/plain_text.h).
inline QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name = nullptr) {
  auto* label = ShowsPlainText(new QLabel(text, parent));
  if (name) label->setObjectName(QString::fromLatin1(name));
  return label;
}

inline QLabel* MakeLabel(QWidget* parent, const char* utf8, const char* name = nullptr) {
  return MakeLabel(parent, QString::fromUtf8(utf8), name);
}

// A page's heading: bold, centred, wrapped.
inline QLabel* MakeHeading(QWidget* parent, const char* utf8, const char* name) {
  QLabel* heading = MakeLabel(parent, utf8, name);
  heading->setWordWrap(true);
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  return heading;
}

inline QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& geometry, const char* name = nullptr) {
  QLabel* label = MakeLabel(parent, text, name);
  label->setGeometry(geometry);
  return label;
}

// A label that warns (rates that are old): a dark orange text, or back to the inherited one.
inline void SetWarningLook(QLabel* label, bool warn) {
  QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : QPalette();
  if (warn) palette.setColor(QPalette::WindowText, QColor(0xB3, 0x4A, 0x00));
  label->setPalette(palette);
}

inline QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(geometry);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  return panel;
}

inline EntryField* MakeField(QWidget* parent, const EntryFormat& format, const char* name, const QRect& geometry) {
  auto* field = new EntryField(format, name, parent);
  field->setGeometry(geometry);
  return field;
}

// A result field: read-only, never focused, shown like an entry of the same mask.
inline EntryField* MakeResultField(QWidget* parent, const EntryFormat& format, const char* name) {
  auto* field = new EntryField(format, name, parent);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  return field;
}

inline EntryField* MakeResultField(QWidget* parent, const char* name, const QRect& geometry) {
  EntryField* field = MakeResultField(parent, formats::Amount14(), name);
  field->setGeometry(geometry);
  return field;
}

// An answer the user can select and double-click (to copy it) but never tab into or type over.
inline void MakeSelectableResult(EntryField* field) {
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::ClickFocus);
  field->SetIdleColors();
}

// One row of a page's form: a caption and its field, or a caption alone across both columns.
struct FormRow {
  QLabel* caption;
  EntryField* field = nullptr;
};

// Lays out a page as its heading over a form of captions and fixed-width fields; each
// caption is its field's buddy, so that screen readers name the field after it.
void LayOutForm(QWidget* page, QLabel* heading, std::initializer_list<FormRow> rows);

// The fixed-pitch face of the tape and the currency lists.
inline QFont FixedPitchFont(bool bold) {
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

// `text` broken into lines no wider than `width` in `font`: between words where it can,
// anywhere in a word longer than a line, so that a label shows every character.
QString WrappedToWidth(const QString& text, const QFont& font, int width);

}  // namespace numora
