#include "links/copy_offer.h"

#include <QWidget>

#include "core/amounts.h"
#include "kit/entry_field.h"
#include "kit/page_host.h"
#include "kit/page_widget.h"

namespace numora {

void OfferCopy(PageHost& host, EntryField& field, const QString& word, QWidget* focusAfter) {
  const auto value = field.PeekReal();
  if (value && !IsZeroAmount(*value)) {
    const QString shown = field.text();
    const Answer answer = host.GetSeams().dialogs->Ask(word + shown + QStringLiteral(" kr till Urklipp?"), true);
    if (answer == Answer::Yes) {
      field.selectAll();
      host.GetSeams().clipboard->SetText(shown);
    }
  }
  if (focusAfter) focusAfter->setFocus();
}

void InstallCopyOffers(PageHost& host, PageWidget& page) {
  QWidget* focusAfter = page.FirstField();
  for (const CopyOffer& offer : page.CopyOffers()) {
    EntryField* field = offer.field;
    if (offer.word) {
      const QString word = QString::fromLatin1(offer.word);
      QObject::connect(field, &EntryField::doubleClicked, field,
                       [&host, field, word, focusAfter] { OfferCopy(host, *field, word, focusAfter); });
    } else if (focusAfter) {
      QObject::connect(field, &EntryField::doubleClicked, focusAfter, [focusAfter] { focusAfter->setFocus(); });
    }
  }
}

}  // namespace numora
