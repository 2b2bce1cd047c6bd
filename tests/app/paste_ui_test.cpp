// Text pasted into every entry field of the window: letters, a very long number, control
// characters, an exponent. Whatever comes in, the field keeps only what its mask could have
// produced by typing, within the mask's length, so that a page never reads a value the
// mask cannot hold.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>

#include "core/entry_format.h"
#include "kit/entry_field.h"
#include "support/form_fixture.h"
#include "support/no_break_space.h"

namespace numora::testing {
namespace {

const std::vector<QString> kPastes = {
    QStringLiteral("abc"),
    QStringLiteral("1e308"),
    QStringLiteral("-1E+308"),
    QString(300, QLatin1Char('9')),
    QStringLiteral("12\t34\r\n56\x01\x7f"),
    QStringLiteral("-1 234,56 kr"),
    QStringLiteral("1.234.567,89"),
    QStringLiteral("ÅÄÖ€ 12,5 %"),
    QStringLiteral("2024-02-30"),
    QStringLiteral("20241231"),
    QStringLiteral("--,,00"),
    QString(2000, QLatin1Char('x')),
};

// The characters a mask lets the user type in, besides digits.
bool MaskCharacter(const EntryFormat& format, QChar c) {
  if (c.isDigit() && c.unicode() < 128) return true;
  switch (format.kind) {
    case EntryKind::Real: return c == QLatin1Char(',') || c == QLatin1Char('-') || c == QChar(kNoBreakSpace);
    case EntryKind::Integer: return c == QLatin1Char('-');
    case EntryKind::Date: return c == QLatin1Char('-');
    case EntryKind::Text: return c.isPrint();
  }
  return false;
}

void ExpectWithinTheMask(EntryField& field, const QString& pasted) {
  const EntryFormat& format = field.Format();
  const QString text = field.text();
  const std::string where =
      field.objectName().toStdString() + " after pasting \"" + pasted.left(40).toStdString() + "\"";
  EXPECT_LE(text.size(), format.maxLength) << where;
  for (QChar c : text) EXPECT_TRUE(MaskCharacter(format, c)) << where << ": '" << QString(c).toStdString() << "'";
  if (format.kind == EntryKind::Real) {
    // What the field reads is either refused or a value of the mask's range.
    if (const auto value = field.PeekReal()) {
      EXPECT_GE(value->Widen(), format.minValue) << where;
      EXPECT_LE(value->Widen(), format.maxValue) << where;
      EXPECT_LT(std::abs(value->Widen()), 1e15L) << where;  // no mask has more than 13 integer digits
    }
  }
}

std::vector<EntryField*> AllEntryFields(TCalcForm& form) {
  const auto fields = form.findChildren<EntryField*>();
  return {fields.begin(), fields.end()};
}

TEST(PasteIntoEntryFields, ClipboardTextIsClippedToTheMask) {
  FormFixture f;
  f.Start();
  const auto fields = AllEntryFields(f.Form());
  ASSERT_GE(fields.size(), 20u);  // every calculating page has its fields
  auto* tabs = f.Find<QTabWidget>("NoteBok");
  for (EntryField* field : fields) {
    if (field->isReadOnly()) continue;
    for (int page = 0; page < tabs->count(); ++page)
      if (tabs->widget(page)->isAncestorOf(field)) tabs->setCurrentIndex(page);
    for (const QString& text : kPastes) {
      field->setText(QString());
      QGuiApplication::clipboard()->setText(text);
      field->setFocus(Qt::OtherFocusReason);
      field->paste();
      ExpectWithinTheMask(*field, text);
    }
    f.dialogs.messages.clear();
  }
}

TEST(PasteIntoEntryFields, TextInsertedIntoTypedDigitsIsClippedToTheMask) {
  FormFixture f;
  f.Start();
  for (EntryField* field : AllEntryFields(f.Form())) {
    if (field->isReadOnly()) continue;
    for (const QString& text : kPastes) {
      field->setText(QString());
      field->setFocus(Qt::OtherFocusReason);
      QTest::keyClicks(field, QStringLiteral("12"));
      field->insert(text);  // what a drop or an input method hands the field
      ExpectWithinTheMask(*field, text);
    }
    f.dialogs.messages.clear();
  }
}

}  // namespace
}  // namespace numora::testing
