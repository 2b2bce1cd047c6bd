#include "currency/ui/register_editor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/path_text.h"
#include "core/settings_file.h"
#include "currency/conversion.h"
#include "currency/rates_plan.h"
#include "currency/riksbank_answer.h"
#include "currency/ui/rates_panel.h"
#include "currency/ui/register_table.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/plain_text.h"
#include "kit/text.h"

namespace numora {

namespace {

constexpr int kColumnWidths[kRegisterColumns] = {23, 165, 46, 100};
constexpr int kRowHeight = 19;
constexpr int kLastRow = kCurrencySlots - 1;
// The bank's base address may be longer than the web page's fifty characters.
const EntryFormat kRatesAddressFormat{"X", 200, EntryKind::Text};

QLabel* WrappedLabel(const char* objectName, const char* text, QWidget* parent) {
  auto* label = ShowsPlainText(new QLabel(QString::fromUtf8(text), parent));
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  return label;
}

// The panel's buttons are used by mouse, by the function keys and by the focus moves
// of the keys; Tab never lands on them.
QPushButton* PanelButton(const char* objectName, const char* text, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFocusPolicy(Qt::ClickFocus);
  button->setAutoDefault(false);
  return button;
}
}  // namespace

RegisterEditorPanel::RegisterEditorPanel(PageHost& host, QWidget* parent) : QFrame(parent), host_(host) {
  setObjectName(QStringLiteral("pnlGetValuta"));
  setFrameShape(QFrame::Panel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(
      WrappedLabel("lblGetValuta",
                   "Svenska kronor SEK är basvaluta i alla valutaberäkningar liksom i tabellen nedan. Du kan "
                   "skriva in valutakurserna för de valutor du vill använda. Du kan byta ut länder och "
                   "valutakoder, men kolla att du skriver korrekt.",
                   this));
  layout->addWidget(
      WrappedLabel("Label3",
                   "Via [F3] kan du skriva in adress till den webbsida där du vill se kurserna. Via [F5] får "
                   "du upp din valutakurssida och kan skriva in valutakurserna.",
                   this));
  BuildTable();
  layout->addWidget(tblValuta_, 0, Qt::AlignHCenter);
  BuildButtons();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {btnRegValutaSpara_, btnRegValutaAvbryt_, btnRegValutaURL_, btnTillWebSida_})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  layout->addWidget(btnHamtaKurser_);
  layout->addStretch(1);
  BuildWebAddressPanel();
  pnlRiksbanken_ = new RatesPanel(host_, this);
  pnlRiksbanken_->onTake = [this](const RatesPlan& plan) { TakeRates(plan); };
  pnlRiksbanken_->onLeave = [this] {
    if (isVisible()) tblValuta_->setFocus();
  };
  connect(qApp, &QApplication::focusChanged, this, &RegisterEditorPanel::FocusChanged);
  hide();
}

void RegisterEditorPanel::BuildTable() {
  tblValuta_ = new QTableView(this);
  tblValuta_->setObjectName(QStringLiteral("tblValuta"));
  tblValuta_->setAccessibleName(QStringLiteral("Valutaregister"));
  model_ = new RegisterTableModel(host_.WorkingCopy(), tblValuta_);
  delegate_ = new RegisterCellDelegate(tblValuta_);
  tblValuta_->setModel(model_);
  tblValuta_->setItemDelegate(delegate_);
  tblValuta_->verticalHeader()->hide();
  tblValuta_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblValuta_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblValuta_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tblValuta_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tblValuta_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  tblValuta_->horizontalHeader()->setFixedHeight(kRowHeight + 2);
  tblValuta_->horizontalHeader()->setHighlightSections(false);
  tblValuta_->horizontalHeader()->setMinimumSectionSize(0);  // "Nr" is narrower than the style's least
  int width = 0;
  for (int c = 0; c < kRegisterColumns; ++c) {
    tblValuta_->setColumnWidth(c, kColumnWidths[c]);
    width += kColumnWidths[c];
  }
  const int frame = 2 * tblValuta_->frameWidth();
  tblValuta_->setFixedSize(width + frame, kRowHeight + 2 + kCurrencySlots * kRowHeight + frame);
  tblValuta_->setSelectionMode(QAbstractItemView::SingleSelection);
  tblValuta_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // F2 is "Spara" here, so an edit starts with the first key typed, as in a spreadsheet.
  tblValuta_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
  SetTableColors(false);
  KeyHook::Install(tblValuta_, [this](QKeyEvent* e) { return TableKey(e); });
  delegate_->SetEditorKeyHandler([this](const QModelIndex& index, QKeyEvent* e) { return CellKey(index, e); });
}

void RegisterEditorPanel::BuildButtons() {
  btnRegValutaSpara_ = PanelButton("btnRegValutaSpara", "Spara     ", this);
  btnRegValutaAvbryt_ = PanelButton("btnRegValutaAvbryt", "Avbryt", this);
  btnRegValutaURL_ = PanelButton("btnRegValutaURL", "WebbAdress ", this);
  btnTillWebSida_ = PanelButton("btnTillWebSida", "Till Webbsida", this);
  btnHamtaKurser_ = PanelButton("btnHamtaKurser", "Hämta kurser från Riksbanken", this);
  btnHamtaKurser_->setToolTip(QStringLiteral("[F6] i tabellen"));
  connect(btnRegValutaSpara_, &QPushButton::clicked, this, &RegisterEditorPanel::Save);
  connect(btnRegValutaAvbryt_, &QPushButton::clicked, this, &RegisterEditorPanel::Cancel);
  connect(btnRegValutaURL_, &QPushButton::clicked, this, &RegisterEditorPanel::EditWebAddress);
  connect(btnTillWebSida_, &QPushButton::clicked, this, &RegisterEditorPanel::OpenWebPage);
  connect(btnHamtaKurser_, &QPushButton::clicked, this, &RegisterEditorPanel::FetchRates);
  KeyHook::Install(btnRegValutaSpara_, [this](QKeyEvent* e) {
    if (IsEnterKey(e) || e->key() == Qt::Key_F2)
      Save();
    else if (e->key() == Qt::Key_Escape)
      btnRegValutaAvbryt_->setFocus();
    else
      return false;
    return true;
  });
  KeyHook::Install(btnRegValutaAvbryt_, [this](QKeyEvent* e) {
    if (IsEnterKey(e) || e->key() == Qt::Key_Escape)
      Cancel();
    else if (e->key() == Qt::Key_F2)
      btnRegValutaSpara_->setFocus();
    else
      return false;
    return true;
  });
  for (QPushButton* b : {btnRegValutaURL_, btnTillWebSida_, btnHamtaKurser_}) {
    KeyHook::Install(b, [b](QKeyEvent* e) {
      if (!IsEnterKey(e)) return false;
      b->click();
      return true;
    });
  }
}

void RegisterEditorPanel::BuildWebAddressPanel() {
  pnlWebadress_ = new QFrame(this);
  pnlWebadress_->setObjectName(QStringLiteral("pnlWebadress"));
  pnlWebadress_->setFrameShape(QFrame::Panel);
  pnlWebadress_->setFrameShadow(QFrame::Raised);
  pnlWebadress_->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(pnlWebadress_);
  QLabel* caption =
      WrappedLabel("Label1", "Skriv in webbadressen till din valutasida och tryck [Enter]", pnlWebadress_);
  layout->addWidget(caption);
  WebAdress_ = new EntryField(formats::Text50(), "WebAdress", pnlWebadress_);
  caption->setBuddy(WebAdress_);
  layout->addWidget(WebAdress_);
  QLabel* ratesCaption = WrappedLabel("lblRiksbankAdress", "", pnlWebadress_);
  ratesCaption->setText(QStringLiteral("Riksbankens adress för [F6] (tom: %1)").arg(FromUtf8(kDefaultRiksbankAddress)));
  layout->addWidget(ratesCaption);
  RiksbankAdress_ = new EntryField(kRatesAddressFormat, "RiksbankAdress", pnlWebadress_);
  ratesCaption->setBuddy(RiksbankAdress_);
  layout->addWidget(RiksbankAdress_);
  // Enter keeps the field's address, Esc closes the panel, Down and Up go between the two.
  const auto addressKeys = [this](void (RegisterEditorPanel::*entered)(), int otherKey, QWidget* other) {
    return [this, entered, otherKey, other](QKeyEvent* e) {
      if (IsEnterKey(e))
        (this->*entered)();
      else if (e->key() == Qt::Key_Escape)
        CloseWebAddress();
      else if (e->key() == otherKey)
        other->setFocus();
      else
        return false;
      return true;
    };
  };
  WebAdress_->SetKeyHandler(addressKeys(&RegisterEditorPanel::WebAddressEntered, Qt::Key_Down, RiksbankAdress_));
  RiksbankAdress_->SetKeyHandler(addressKeys(&RegisterEditorPanel::RatesAddressEntered, Qt::Key_Up, WebAdress_));
  pnlWebadress_->hide();
}

void RegisterEditorPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Over the two texts at the top, where it hides nothing the user types in.
  pnlWebadress_->setGeometry(8, 8, width() - 16, pnlWebadress_->sizeHint().height());
  pnlRiksbanken_->setGeometry(rect().adjusted(4, 4, -4, -4));
}

void RegisterEditorPanel::OpenFromInput(int selectedSlot) {
  show();
  raise();
  openedFromInput_ = true;
  SetCurrentCell(IsSlot(selectedSlot) ? selectedSlot : 0, kRateColumn);
  tblValuta_->setFocus();
}

void RegisterEditorPanel::OpenFromMenu() {
  show();
  raise();
  host_.WorkingCopy() = host_.Register();
  model_->Refresh();
  tblValuta_->setFocus();
}

void RegisterEditorPanel::Close() {
  pnlRiksbanken_->Stop();
  delegate_->FinishEditing();
  pnlWebadress_->hide();
  hide();
  StayOnTop(false);
  openedFromInput_ = false;
}

void RegisterEditorPanel::FocusTable() {
  if (isVisible()) tblValuta_->setFocus();
}

void RegisterEditorPanel::Save() { SaveWithDate(TodayUpdateDate()); }

void RegisterEditorPanel::SaveWithDate(const std::string& updateDate) {
  delegate_->FinishEditing();
  tblValuta_->viewport()->update();
  CurrencyRegister& reg = host_.Register();
  reg.TakeSlotsFrom(host_.WorkingCopy());
  reg.SetUpdateDate(updateDate);
  emit slotsSaved();
  host_.SaveRegister();
  LeaveEditor();
}

void RegisterEditorPanel::Cancel() {
  delegate_->FinishEditing();
  LeaveEditor();
}

// Steps shared by "Spara" and "Avbryt": the tab strip, or ValutaIn when the editor was
// opened from there.
void RegisterEditorPanel::LeaveEditor() {
  const bool fromInput = openedFromInput_;
  host_.FocusTabStrip();
  Close();
  if (fromInput) emit returnToInput();
}

void RegisterEditorPanel::EditWebAddress() {
  delegate_->FinishEditing();
  WebAdress_->ShowText(FromUtf8(host_.WorkingCopy().RatesPageAddress()));
  RiksbankAdress_->ShowText(FromUtf8(
      ReadKeptSetting(host_.Shell().StartDir / kSettingsFileName, kRiksbankAddressSetting).value_or(std::string())));
  pnlWebadress_->show();
  pnlWebadress_->raise();
  WebAdress_->setFocus();
}

void RegisterEditorPanel::OpenWebPage() {
  const QString address = FromUtf8(host_.Register().RatesPageAddress());
  // The address goes to the desktop as a URL, never into a command line.
  if (!address.trimmed().isEmpty()) OpenWithDesktop(host_.GetSeams(), QUrl::fromUserInput(address));
}

void RegisterEditorPanel::WebAddressEntered() {
  std::string typed;
  WebAdress_->ReadText(typed);
  CloseWebAddress();
  const auto address = AcceptedRatesPageAddress(typed);
  if (!address) return;  // too short to be an address: the old one stays, as users expect
  host_.WorkingCopy().SetRatesPageAddress(*address);
  host_.Register().SetRatesPageAddress(*address);
  host_.SaveRegister();
}

// Kept in the settings file, never in the register; an emptied field means the default.
void RegisterEditorPanel::RatesAddressEntered() {
  std::string typed;
  RiksbankAdress_->ReadText(typed);
  const std::size_t first = typed.find_first_not_of(' ');
  typed = first == std::string::npos ? std::string() : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  CloseWebAddress();
  const Outcome address = typed.empty() ? Outcome() : CheckRatesAddress(typed);
  if (!address.ok()) {
    host_.GetSeams().dialogs->Message(
        FromUtf8("Adressen " + typed + " används inte: " + address.failure().message + "."));
    return;
  }
  const std::filesystem::path file = host_.Shell().StartDir / kSettingsFileName;
  const Outcome kept = KeepSetting(file, kRiksbankAddressSetting, typed);
  if (!kept.ok())
    host_.GetSeams().dialogs->Message(
        FromUtf8("Adressen till Riksbanken kan inte sparas i " + Utf8Path(file) + ": " + kept.failure().message + "."));
}

void RegisterEditorPanel::FetchRates() {
  delegate_->FinishEditing();
  pnlWebadress_->hide();
  pnlRiksbanken_->Start(host_.WorkingCopy());
}

// The rates go into the table first, so that what is saved is what the table shows.
void RegisterEditorPanel::TakeRates(const RatesPlan& plan) {
  ApplyRatesPlan(plan, host_.WorkingCopy());
  model_->Refresh();
  SaveWithDate(plan.Date());
}

void RegisterEditorPanel::CloseWebAddress() {
  pnlWebadress_->hide();
  tblValuta_->setFocus();
}

bool RegisterEditorPanel::FunctionKey(int key) {
  switch (key) {
    case Qt::Key_F2: Save(); return true;
    case Qt::Key_F3: EditWebAddress(); return true;
    case Qt::Key_F5:
      delegate_->FinishEditing();
      OpenWebPage();
      return true;
    case Qt::Key_F6: FetchRates(); return true;
    default: return false;
  }
}

bool RegisterEditorPanel::TableKey(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    const QModelIndex current = tblValuta_->currentIndex();
    if (current.isValid()) MoveAfterEnter(current.row(), current.column(), false);
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    btnRegValutaAvbryt_->setFocus();
    return true;
  }
  return FunctionKey(event->key());
}

bool RegisterEditorPanel::CellKey(const QModelIndex& index, QKeyEvent* event) {
  if (IsEnterKey(event)) {
    delegate_->FinishEditing();
    if (index.isValid()) MoveAfterEnter(index.row(), index.column(), true);
    return true;
  }
  if (event->key() == Qt::Key_Escape) return true;  // the edit goes on
  return FunctionKey(event->key());
}

// Enter moves through a row from the name to the code to the rate, then down the rates.
// On the last rate Enter in a cell goes on to "Spara"; on the table it stays.
void RegisterEditorPanel::MoveAfterEnter(int row, int column, bool fromCell) {
  if (column < kRateColumn) {
    SetCurrentCell(row, column + 1);
  } else if (row < kLastRow) {
    SetCurrentCell(row + 1, kRateColumn);
  } else if (fromCell) {
    btnRegValutaSpara_->setFocus();
  }
}

void RegisterEditorPanel::SetCurrentCell(int row, int column) {
  tblValuta_->setCurrentIndex(model_->index(row, column));
}

void RegisterEditorPanel::FocusChanged(QWidget* old, QWidget* now) {
  // A null widget means the window lost activation (the browser came up): nothing has
  // left the panel then, and the window is to stay above the browser.
  if (!now) return;
  const bool nowInside = isAncestorOf(now);
  if (now == tblValuta_ && !(old && tblValuta_->isAncestorOf(old))) {
    SetTableColors(true);
    SetCurrentCell(0, kRateColumn);
    tblValuta_->viewport()->update();
  }
  if (old && isAncestorOf(old) && !nowInside) SetTableColors(false);
  StayOnTop(nowInside);
}

void RegisterEditorPanel::SetTableColors(bool active) {
  QPalette p = tblValuta_->palette();
  p.setColor(QPalette::Base, active ? kActiveBackColor : kIdleBackColor);
  p.setColor(QPalette::Text, active ? kActiveTextColor : kIdleTextColor);
  tblValuta_->setPalette(p);
}

// Only the native window's flag is switched: changing the widget's window flags would
// recreate the window, which hides it and takes the focus away from the table.
void RegisterEditorPanel::StayOnTop(bool on) {
  QWindow* handle = window()->windowHandle();
  if (!handle) return;
  if (on && !setOnTop_) {
    if (handle->flags().testFlag(Qt::WindowStaysOnTopHint)) return;  // on top already, not ours to undo
    handle->setFlag(Qt::WindowStaysOnTopHint, true);
    setOnTop_ = true;
  } else if (!on && setOnTop_) {
    handle->setFlag(Qt::WindowStaysOnTopHint, false);
    setOnTop_ = false;
  }
}

}  // namespace numora
