#pragma once
// Result amounts are meant to be carried into other programs: a double click on a result
// field offers the amount, as shown, for the clipboard. Other read-only fields of the
// currency and leasing pages only send the user back to the page's first field. Each page
// declares its offers (PageWidget::CopyOffers); this installs them.
#include <QString>

class QWidget;

namespace numora {

class PageHost;
class PageWidget;
class EntryField;

// Connects the double clicks of the fields `page` declares.
void InstallCopyOffers(PageHost& host, PageWidget& page);

// The offer for one field: asks "<word><text> kr till Urklipp?" unless the field shows no
// valid amount or one that counts as zero, copies the text as shown on Yes, then focuses
// `focusAfter`. The reading changes no figure.
void OfferCopy(PageHost& host, EntryField& field, const QString& word, QWidget* focusAfter);

}  // namespace numora
