#include "links/copy_offer.h"

#include <QWidget>

#include "core/amounts.h"
#include "kit/entry_field.h"
#include "kit/page_host.h"

namespace numora {

namespace {

struct Offer {
  const char* field;
  const char* word;
  const char* focusAfter;
};

const Offer kOffers[] = {
    {"RantaBelopp", "Saldo ", "RantaLaneBelopp"},
    {"DelaPeriod1", "Saldo ", "DelaBelopp"},
    {"DelaPeriod2", "Saldo ", "DelaBelopp"},
    {"ValutaBuy", "Belopp ", "ValutaIn"},
    {"ValutaBuy1", "Belopp ", "ValutaIn"},
    {"LeasingKostnadMed", "Belopp ", "LeasingObjektPris"},
    {"LeasingKostnadUtan", "Belopp ", "LeasingObjektPris"},
    {"AnnuitetSvar", "Belopp ", "AnnuitetData1"},
};

struct FocusOnly {
  const char* field;
  const char* focusAfter;
};

const FocusOnly kFocusOnly[] = {
    {"ValutaBas", "ValutaIn"},
    {"ValutaBas1", "ValutaIn"},
    {"LeasingObjektPrisMed", "LeasingObjektPris"},
    {"LeasingObjektPrisUtan", "LeasingObjektPris"},
    {"LeasingFirstHyraMed", "LeasingObjektPris"},
    {"LeasingFirstHyraUtan", "LeasingObjektPris"},
    {"LeasingFinansieraMed", "LeasingObjektPris"},
    {"LeasingFinansieraUtan", "LeasingObjektPris"},
    {"LeasingRestVardeMed", "LeasingObjektPris"},
    {"LeasingRestVardeUtan", "LeasingObjektPris"},
};

template <typename T>
T* Named(QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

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

void InstallCopyOffers(PageHost& host, QWidget& root) {
  for (const Offer& offer : kOffers) {
    EntryField* field = Named<EntryField>(root, offer.field);
    QWidget* focusAfter = Named<QWidget>(root, offer.focusAfter);
    if (!field) continue;
    const QString word = QString::fromLatin1(offer.word);
    QObject::connect(field, &EntryField::doubleClicked, field,
                     [&host, field, word, focusAfter] { OfferCopy(host, *field, word, focusAfter); });
  }
  for (const FocusOnly& f : kFocusOnly) {
    EntryField* field = Named<EntryField>(root, f.field);
    QWidget* focusAfter = Named<QWidget>(root, f.focusAfter);
    if (!field || !focusAfter) continue;
    QObject::connect(field, &EntryField::doubleClicked, focusAfter, [focusAfter] { focusAfter->setFocus(); });
  }
}

}  // namespace numora
